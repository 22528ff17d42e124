#pragma once

#include <QString>

namespace velmor {

// The paint jobs of the bodywork and paint panel chooser: the wording that a chosen panel
// gives a labour job or line. The chooser numbers them from 1, in the order of its boxes, and
// gives back that number through the screen registry (0 = nothing chosen), so that the
// screens of other subsystems read the wording here.
class PaintJob {
public:
    static constexpr int count = 30;
    // The wording of panel `number` (1 .. count): "PINTAR CAPOT"; empty for any other number.
    static QString text(int number);
    // The labour type of the lines worded from the chooser.
    static inline const QString labourType = QStringLiteral("CHAPA/PINTURA");
};

} // namespace velmor
