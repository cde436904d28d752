#pragma once
// Undo and redo of the main list. Each change of the list is an edit
// (a line inserted or deleted, or the whole list replaced); the edits of
// one command form one step. Undo takes back the last step, Redo does it
// again; a new step after an Undo drops the steps that could be redone.
// Files on disk are never touched: only the list changes.

#include <deque>
#include <string>
#include <vector>

namespace composer {

struct ComposerState;

struct ListEdit {
    enum class Kind { insert, erase, replace_all } kind = Kind::insert;
    int index = 0;
    std::string text;                  // insert / erase: the line
    std::vector<std::string> before;   // replace_all: the lines before and after
    std::vector<std::string> after;
};

// Steps kept; the oldest go first.
inline constexpr std::size_t undo_capacity = 200;

// The history itself, kept in the composer's state.
struct UndoHistory {
    std::deque<std::vector<ListEdit>> done;
    std::vector<std::vector<ListEdit>> undone;
    std::vector<ListEdit> open;   // the step being recorded
    int depth = 0;                // nesting of UndoStep
    bool applying = false;
};

// The edits recorded between begin and end are one step; steps nest (the
// outermost one counts). Edits outside any step are a step each.
class UndoStep {
public:
    explicit UndoStep(ComposerState& s);
    ~UndoStep();
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    ComposerState& s_;
};

void record_edit(ComposerState& s, ListEdit edit);
void clear_undo_history(ComposerState& s);
bool can_undo(const ComposerState& s);
bool can_redo(const ComposerState& s);
// Take back or do again one step; false when there is none. The list's
// selection ends on the line the step changed; card_saved is cleared.
bool undo(ComposerState& s);
bool redo(ComposerState& s);

} // namespace composer
