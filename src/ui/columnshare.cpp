/*
 * Divides a width among columns, between their least and their wanted widths, in whole pixels.
 */
#include "ui/columnshare.h"

#include <algorithm>

namespace velmor {

QList<int> shareWidths(const QList<int>& least, const QList<int>& want, int room) {
    int leastSum = 0, wantSum = 0;
    for (int k = 0; k < least.size(); ++k) {
        leastSum += least[k];
        wantSum += want[k];
    }
    // Equal sums leave nothing to share and would make `over` 0, a division by zero below.
    if (wantSum <= room || wantSum == leastSum) return want;
    // For least 10, 10, 10, want 20, 20, 13 and room 40, spare is 10 and over 23: the shares round
    // down to 4, 4 and 1, and the pixel left makes the widths 15, 14, 11.
    const int spare = std::max(0, room - leastSum), over = wantSum - leastSum;
    QList<int> widths;
    int left = spare;
    for (int k = 0; k < least.size(); ++k) {
        widths << least[k] + (want[k] - least[k]) * spare / over;
        left -= widths.last() - least[k];
    }
    for (int k = 0; left > 0 && k < widths.size(); ++k)
        if (widths[k] < want[k]) {
            ++widths[k];
            --left;
        }
    return widths;
}

} // namespace velmor
