#include "composer/undo_history.h"

#include "composer/composer_state.h"
#include "composer/list_items.h"
#include "composer/main_list.h"


namespace composer {

namespace {

using Step = std::vector<ListEdit>;

UndoHistory& history() { return composer_state().undo; }

void push_step(Step step)
{
    auto& h = history();
    if (step.empty()) return;
    h.done.push_back(std::move(step));
    if (h.done.size() > undo_capacity) h.done.pop_front();
    h.undone.clear();
}

// Applies one edit forward (redo) or backward (undo); returns the line the
// selection should rest on.
int apply(const ListEdit& e, bool forward)
{
    const bool inserting = (e.kind == ListEdit::Kind::insert) == forward;
    switch (e.kind) {
    case ListEdit::Kind::insert:
    case ListEdit::Kind::erase:
        if (inserting) return items::insert(e.index, e.text);
        items::erase(e.index);
        return e.index;
    case ListEdit::Kind::replace_all:
        items::set_all(forward ? e.after : e.before);
        return -1;
    }
    return -1;
}

void settle(int line)
{
    auto& s = composer_state();
    const int count = line_count();
    select_line(line >= 0 && line < count ? line : -1);
    s.insertion_index = -1;
    s.card_saved = false;
}

} // namespace

UndoStep::UndoStep() { ++history().depth; }

UndoStep::~UndoStep()
{
    auto& h = history();
    if (--h.depth > 0) return;
    Step step = std::move(h.open);
    h.open.clear();
    push_step(std::move(step));
}

void record_edit(ListEdit edit)
{
    auto& h = history();
    if (h.applying) return;
    if (h.depth > 0) h.open.push_back(std::move(edit));
    else push_step({std::move(edit)});
}

void clear_undo_history()
{
    auto& h = history();
    h.done.clear();
    h.undone.clear();
    h.open.clear();
}

bool can_undo() { return !history().done.empty(); }
bool can_redo() { return !history().undone.empty(); }

bool undo()
{
    auto& h = history();
    if (h.done.empty()) return false;
    Step step = std::move(h.done.back());
    h.done.pop_back();
    h.applying = true;
    int line = -1;
    for (auto it = step.rbegin(); it != step.rend(); ++it) line = apply(*it, false);
    h.applying = false;
    h.undone.push_back(std::move(step));
    settle(line);
    return true;
}

bool redo()
{
    auto& h = history();
    if (h.undone.empty()) return false;
    Step step = std::move(h.undone.back());
    h.undone.pop_back();
    h.applying = true;
    int line = -1;
    for (const auto& e : step) line = apply(e, true);
    h.applying = false;
    h.done.push_back(std::move(step));
    settle(line);
    return true;
}

} // namespace composer
