#pragma once

#include <QStringList>

namespace velmor::LabourViews {

// The labour type names of the free table tipomo (its first column), in the order shipped.
QStringList tipomo();

// The minutes rule of labour jobs and lines: a value of 0 or less, or of 60 or more, becomes
// 0; nothing is carried into the hours.
int minutesRule(int minutes);

} // namespace velmor::LabourViews
