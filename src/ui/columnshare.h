#pragma once

#include <QList>

namespace velmor {

// The widths of columns that share a room too narrow for all they want: each column keeps its
// least and gets of what is left a share in proportion to what it wants beyond it; the pixels
// the rounding leaves go one each to the first columns still short. With room for every want,
// the wants; without room for the leasts, the leasts. `least` and `want` are alike in length,
// each least at most its want.
QList<int> shareWidths(const QList<int>& least, const QList<int>& want, int room);

} // namespace velmor
