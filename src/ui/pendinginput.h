#pragma once

class QWidget;

namespace velmor::PendingInput {

// What a user is typing and has not left yet: the open editor of a grid cell (parts, labour,
// staff, payments, order lines), a look-up box, a date or amount box, the scan box. The
// picture buttons and the tabs of a screen take no focus, so a click on them never leaves the
// box by itself: before any command runs, what is being typed in its window is committed
// through the same path as leaving it, with the checks and questions leaving runs:
//
// - an open grid editor hands its value to the grid as Tab or Return does (the grid's checks
//   may refuse it: its message is shown, the cell keeps what the check left);
// - a look-up box runs its look-up (RecordLink), with its question when the key is not found;
// - a complete code in the scan box is handed out at once;
// - any other box typed into since it was filled is left (the cursor taken out of it), so
//   that what its screen runs on leaving it runs; a box the cursor only rests in keeps it.
//
// Commits in the window of `w`; false when a check refused what was typed (its message has
// been shown): the command must then not run.
bool commit(QWidget* w);

// Installs, once for the program, the watch that runs commit() before every command a user
// gives in any window: a left click on a button, a button's shortcut key, a click on another
// tab, the window closed (by its window manager, or Escape); a refused commit drops the
// command. A click in a box or a list takes the focus, which leaves the box by itself; Return
// in a grid cell hands the value over at once (not after the key, as the item views would),
// so that a click right after it never finds the cell still open. Every screen installs it.
void watch();

} // namespace velmor::PendingInput
