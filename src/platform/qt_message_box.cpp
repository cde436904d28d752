// Message boxes on screen: the button set and icon of the style, owned by
// the window that is active.
#include "platform/message_box.h"
#include "platform/qt_widgets.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace platform::qt {

namespace {

Answer show_box(const BoxRecord& b)
{
    // With no active window the parent is null and the box stands alone. The local name box does
    // not hide the namespace in box::icon_mask, because a name before :: is looked up among
    // namespaces and types only.
    QMessageBox box(QApplication::activeWindow());
    box.setText(QString::fromLatin1(b.text.data(), static_cast<qsizetype>(b.text.size())));
    box.setWindowTitle(QString::fromLatin1(b.caption.data(), static_cast<qsizetype>(b.caption.size())));
    switch (b.style & box::icon_mask) {
    case box::icon_stop: box.setIcon(QMessageBox::Critical); break;
    case box::icon_question: box.setIcon(QMessageBox::Question); break;
    case box::icon_exclamation: box.setIcon(QMessageBox::Warning); break;
    case box::icon_information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    // One table serves three uses: the buttons shown, the default button (its first pair) and the
    // way back from Qt's result to an Answer. A style with yes_no gives Yes and No with Yes as
    // default; an unknown button value falls back to OK alone.
    std::vector<std::pair<QMessageBox::StandardButton, Answer>> buttons;
    switch (b.style & box::buttons_mask) {
    case box::ok_cancel: buttons = {{QMessageBox::Ok, Answer::ok}, {QMessageBox::Cancel, Answer::cancel}}; break;
    case box::abort_retry_ignore:
        buttons = {{QMessageBox::Abort, Answer::abort}, {QMessageBox::Retry, Answer::retry}, {QMessageBox::Ignore, Answer::ignore}};
        break;
    case box::yes_no_cancel:
        buttons = {{QMessageBox::Yes, Answer::yes}, {QMessageBox::No, Answer::no}, {QMessageBox::Cancel, Answer::cancel}};
        break;
    case box::yes_no: buttons = {{QMessageBox::Yes, Answer::yes}, {QMessageBox::No, Answer::no}}; break;
    case box::retry_cancel: buttons = {{QMessageBox::Retry, Answer::retry}, {QMessageBox::Cancel, Answer::cancel}}; break;
    default: buttons = {{QMessageBox::Ok, Answer::ok}}; break;
    }
    // answer_modal finds a scripted answer's button through this set, and rejects the box when the
    // button is not in it.
    QMessageBox::StandardButtons set;
    for (const auto& [button, answer] : buttons) set |= button;
    box.setStandardButtons(set);
    box.setDefaultButton(buttons.front().first);
    // exec() blocks in a nested event loop, so timers such as the one behind answer_modal keep
    // firing while the box is open. For standard buttons it returns the button's enum value.
    const int pressed = box.exec();
    for (const auto& [button, answer] : buttons)
        if (pressed == button) return answer;
    return safe_answer(b.style);   // closed without a button
}

} // namespace

void install_box_handler() { set_box_handler(show_box); }

} // namespace platform::qt
