// The open-file dialog on screen, and the answering of modal dialogs for
// GUI tests.
#include "platform/colour_dialog.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/qt_gui.h"
#include "platform/qt_platform.h"
#include "platform/qt_widgets.h"
#include "platform/ui_model.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <variant>

namespace platform::qt {

namespace {

QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// "*.gif;*.bmp" as a name filter that takes either letter case, since
// files of the old system often carry upper-case names.
QString name_filter(std::string_view pattern)
{
    QStringList globs;
    for (const std::string& p : split_patterns(pattern)) {
        const QString glob = latin1(p);
        globs << glob.toLower();
        if (glob.toUpper() != glob.toLower()) globs << glob.toUpper();
    }
    if (globs.isEmpty()) globs << QStringLiteral("*");
    return QStringLiteral("Files (%1)").arg(globs.join(QLatin1Char(' ')));
}

// The preview pane: a box at the right of the dialog's list, showing what
// `preview` gives for the selected file, redrawn as the selection changes.
void add_preview_pane(QFileDialog& dialog, const FilePreview& preview)
{
    // Qt's own dialog, whose layout takes another column.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid) return;
    auto* pane = new QLabel(&dialog);
    pane->setObjectName(QStringLiteral("vorlin_preview"));
    pane->setFixedSize(64, 56);
    pane->setAlignment(Qt::AlignCenter);
    grid->addWidget(pane, 0, grid->columnCount(), grid->rowCount(), 1, Qt::AlignTop);
    auto show = [pane, preview](const QString& path) {
        const QByteArray name = QDir::cleanPath(path).toLatin1();
        const std::optional<Surface> shown = QFileInfo(path).isFile()
            ? preview(std::string(name.constData(), static_cast<std::size_t>(name.size())))
            : std::nullopt;
        if (shown && !shown->empty()) pane->setPixmap(QPixmap::fromImage(image_of(*shown).copy()));
        else pane->clear();
    };
    // A click moves the current item; the keyboard and the name field change
    // the selection: either shows the file now selected.
    QObject::connect(&dialog, &QFileDialog::currentChanged, pane, show);
    QFileDialog* files = &dialog;
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
        if (!view->selectionModel()) continue;
        QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, pane, [files, show] {
            const QStringList chosen = files->selectedFiles();
            if (!chosen.isEmpty()) show(chosen.front());
        });
    }
}

std::optional<std::string> show_file_dialog(const FileDialogRequest& r)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({name_filter(r.pattern), QStringLiteral("All Files (*)")});
    if (!r.start_dir.empty()) dialog.setDirectory(latin1(r.start_dir));
    if (r.preview) add_preview_pane(dialog, r.preview);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    const QByteArray path = QDir::cleanPath(chosen.front()).toLatin1();
    return std::string(path.constData(), static_cast<std::size_t>(path.size()));
}

// The colour chooser with its custom colours: Qt keeps them for the
// whole application, so they are handed in and read back each time.
std::optional<Colour> show_colour_dialog(Colour start, CustomColours& custom)
{
    for (int i = 0; i < static_cast<int>(custom.size()); ++i)
        QColorDialog::setCustomColor(i, QColor::fromRgb(static_cast<QRgb>(custom[static_cast<std::size_t>(i)])));
    QColorDialog dialog(QColor::fromRgb(static_cast<QRgb>(start)), QApplication::activeWindow());
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    for (int i = 0; i < static_cast<int>(custom.size()); ++i)
        custom[static_cast<std::size_t>(i)] = QColorDialog::customColor(i).rgb() & 0xFFFFFFu;
    if (!chosen) return std::nullopt;
    return dialog.selectedColor().rgb() & 0xFFFFFFu;
}

// ---- answering modal dialogs in GUI tests ----

// One of our own dialogs (by template name), answered by a script that
// acts on it as the user would.
struct DialogAnswer {
    std::string name;
    std::function<void(Window)> script;
};

using ModalAnswer = std::variant<std::string, Answer, DialogAnswer>;

struct ModalScript {
    std::deque<ModalAnswer> answers;
    std::vector<BoxRecord> boxes;
    std::vector<FileDialogRequest> file_dialogs;   // folder and first name filter seen
    QPointer<QTimer> timer;         // owned by the application, which ends it
    QWidget* waiting = nullptr;     // the modal dialog seen without a fitting answer
    int waited_ticks = 0;
    QPointer<QFileDialog> answering;   // the file dialog being answered, while it reads its folder
    int listing_ticks = 0;
};

ModalScript& script()
{
    static ModalScript s;
    return s;
}

QMessageBox::StandardButton button_of(Answer a)
{
    switch (a) {
    case Answer::ok: return QMessageBox::Ok;
    case Answer::cancel: return QMessageBox::Cancel;
    case Answer::abort: return QMessageBox::Abort;
    case Answer::retry: return QMessageBox::Retry;
    case Answer::ignore: return QMessageBox::Ignore;
    case Answer::yes: return QMessageBox::Yes;
    case Answer::no: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

std::string text_of(const QString& s)
{
    const QByteArray b = s.toLatin1();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

constexpr int tick_ms = 20;
constexpr int give_up_ticks = 250;   // a dialog nobody answers is closed after 5 seconds

// Whether the file dialog lists `path`, so that choosing it chooses it: the
// dialog's model reads a folder on a thread of its own, and a choice made
// before the file is listed chooses nothing. A file in another folder is
// first shown as the user would open that folder.
bool lists_file(QFileDialog* files, const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists()) return true;   // nothing to wait for: the dialog says what it says
    if (QFileInfo(files->directory().absolutePath()).canonicalFilePath() != QFileInfo(file.absolutePath()).canonicalFilePath()) {
        files->setDirectory(file.absolutePath());
        return false;
    }
    for (QFileSystemModel* model : files->findChildren<QFileSystemModel*>())
        if (model->index(file.absoluteFilePath()).isValid()) return true;
    return false;
}

// The newest modal dialog of ours with this name still running.
Window open_dialog_named(const std::string& name)
{
    Window found;
    for (const auto& [id, d] : detail::ui().dialogs)
        if (d->modal && !d->ended && d->name == name) found = d->handle;
    return found;
}

void answer_modal()
{
    ModalScript& s = script();
    if (!s.answers.empty()) {
        if (const auto* ours = std::get_if<DialogAnswer>(&s.answers.front())) {
            if (const Window dialog = open_dialog_named(ours->name)) {
                const auto run = ours->script;
                s.answers.pop_front();
                s.waiting = nullptr;
                run(dialog);
                return;
            }
        }
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (!s.answers.empty()) {
        const ModalAnswer& next = s.answers.front();
        if (auto* files = qobject_cast<QFileDialog*>(modal); files && std::holds_alternative<std::string>(next)) {
            const std::string path = std::get<std::string>(next);
            if (s.answering != files) {   // first seen: where and for what the program asked
                s.answering = files;
                s.listing_ticks = 0;
                s.file_dialogs.push_back({text_of(files->nameFilters().value(0)), text_of(files->directory().absolutePath())});
            }
            if (!path.empty() && !lists_file(files, latin1(path)) && ++s.listing_ticks < give_up_ticks) return;
            s.answers.pop_front();
            s.answering = nullptr;
            s.waiting = nullptr;
            if (path.empty()) files->reject();
            else {
                files->selectFile(latin1(path));
                // Typed into the name field as the user would: selectFile() leaves
                // the field alone while it has the focus.
                if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(QFileInfo(latin1(path)).fileName());
                static_cast<QDialog*>(files)->accept();   // as the Open button does
            }
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && std::holds_alternative<Answer>(next)) {
            const Answer a = std::get<Answer>(next);
            s.answers.pop_front();
            s.waiting = nullptr;
            s.boxes.push_back({text_of(box->text()), text_of(box->windowTitle()), 0});
            if (QAbstractButton* b = box->button(button_of(a))) b->click();
            else box->reject();
            return;
        }
    }
    // A dialog the test did not expect must not hang the run.
    if (s.waiting != modal) {
        s.waiting = modal;
        s.waited_ticks = 0;
    } else if (++s.waited_ticks >= give_up_ticks) {
        s.waiting = nullptr;
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        else modal->close();
    }
}

void start_answering()
{
    ModalScript& s = script();
    if (s.timer || !QCoreApplication::instance()) return;
    s.timer = new QTimer(QCoreApplication::instance());
    QObject::connect(s.timer, &QTimer::timeout, answer_modal);
    s.timer->start(tick_ms);
}

} // namespace

} // namespace platform::qt

namespace platform {

void use_qt_file_dialog()
{
    if (!qt_active()) return;
    set_file_dialog_handler(qt::show_file_dialog);
    set_colour_dialog_handler(qt::show_colour_dialog);
}

void qt_answer_file_dialog(std::string path)
{
    qt::script().answers.emplace_back(std::move(path));
    qt::start_answering();
}

void qt_answer_message_box(Answer answer)
{
    qt::script().answers.emplace_back(answer);
    qt::start_answering();
}

void qt_answer_dialog(std::string name, std::function<void(Window)> script)
{
    qt::script().answers.emplace_back(qt::DialogAnswer{std::move(name), std::move(script)});
    qt::start_answering();
}

std::vector<BoxRecord> qt_answered_boxes() { return qt::script().boxes; }

std::vector<FileDialogRequest> qt_answered_file_dialogs() { return qt::script().file_dialogs; }

} // namespace platform
