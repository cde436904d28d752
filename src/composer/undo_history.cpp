/*
 * Keeps the list's edits as steps on two stacks, `done` and `undone`. While an UndoStep lives,
 * record_edit gathers edits in `open`, and the outermost destructor pushes them as one step. Undo
 * and redo replay a step with `applying` set, so edits reported to record_edit during the replay
 * are dropped.
 */
#include "composer/undo_history.h"

#include "composer/composer_state.h"
#include "composer/list_items.h"
#include "composer/main_list.h"


namespace composer {

namespace {

using Step = std::vector<ListEdit>;

void push_step(UndoHistory& h, Step step)
{
    // Leaving early keeps the redo steps when a command changed nothing.
    if (step.empty()) return;
    h.done.push_back(std::move(step));
    if (h.done.size() > undo_capacity) h.done.pop_front();
    h.undone.clear();
}

// Applies one edit forward (redo) or backward (undo); returns the line the
// selection should rest on.
int apply(ComposerState& s, const ListEdit& e, bool forward)
{
    // Undoing an erase inserts: the kind test and `forward` are both false, so they compare equal.
    const bool inserting = (e.kind == ListEdit::Kind::insert) == forward;
    switch (e.kind) {
    case ListEdit::Kind::insert:
    case ListEdit::Kind::erase:
        if (inserting) return items::insert(s, e.index, e.text);
        items::erase(s, e.index);
        // The line after the erased one now has this index; if there is none, settle selects
        // nothing.
        return e.index;
    case ListEdit::Kind::replace_all:
        items::set_all(s, forward ? e.after : e.before);
        return -1;
    }
    return -1;
}

void settle(ComposerState& s, int line)
{
    const int count = line_count(s);
    select_line(s, line >= 0 && line < count ? line : -1);
    s.insertion_index = -1;
    s.card_saved = false;
}

} // namespace

UndoStep::UndoStep(ComposerState& s) : s_(s) { ++s_.undo.depth; }

UndoStep::~UndoStep()
{
    auto& h = s_.undo;
    if (--h.depth > 0) return;
    Step step = std::move(h.open);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    h.open.clear();
    push_step(h, std::move(step));
}

void record_edit(ComposerState& s, ListEdit edit)
{
    auto& h = s.undo;
    if (h.applying) return;
    if (h.depth > 0) h.open.push_back(std::move(edit));
    else push_step(h, {std::move(edit)});
}

void clear_undo_history(ComposerState& s)
{
    auto& h = s.undo;
    h.done.clear();
    h.undone.clear();
    // `depth` stays, because an UndoStep still alive will count it down.
    h.open.clear();
}

bool can_undo(const ComposerState& s) { return !s.undo.done.empty(); }
bool can_redo(const ComposerState& s) { return !s.undo.undone.empty(); }

bool undo(ComposerState& s)
{
    auto& h = s.undo;
    if (h.done.empty()) return false;
    Step step = std::move(h.done.back());
    h.done.pop_back();
    h.applying = true;
    int line = -1;
    // Backward, because each index fits the list as it stood when that edit was made.
    for (auto it = step.rbegin(); it != step.rend(); ++it) line = apply(s, *it, false);
    h.applying = false;
    h.undone.push_back(std::move(step));
    settle(s, line);
    return true;
}

bool redo(ComposerState& s)
{
    auto& h = s.undo;
    if (h.undone.empty()) return false;
    Step step = std::move(h.undone.back());
    h.undone.pop_back();
    h.applying = true;
    int line = -1;
    for (const auto& e : step) line = apply(s, e, true);
    h.applying = false;
    // Not through push_step, which would clear the remaining redo steps.
    h.done.push_back(std::move(step));
    settle(s, line);
    return true;
}

} // namespace composer
