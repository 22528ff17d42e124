#pragma once

#include "ui/screen.h"

#include <QDate>
#include <QPoint>
#include <optional>

class QCalendarWidget;
class QLineEdit;
class QPushButton;

namespace velmor {

// The date picker: a small month calendar placed at one of sixteen fixed spots of the main
// window, chosen by the caller through the position code POS. A double click on a day closes
// it with that day; "SALIR" closes it with the empty date. Every opening starts at today.
class Calendario : public Screen {
    Q_OBJECT
public:
    // Reads POS once: the spot where the picker stands while it is up.
    explicit Calendario(QWidget* parent);

    // Left and top inside the main window for a position code; none for codes outside 1..16
    // (the picker then stands at its design spot, centred on the main window).
    static std::optional<QPoint> position(int pos);

    // Sets POS to `pos`, opens the picker and gives the day chosen (the empty date after
    // "SALIR").
    static QDate pick(QWidget* parent, int pos);
    // Opens the picker where the last caller placed it (POS as it stands).
    static QDate pick(QWidget* parent);
    // Writes a picked day into a date box as dd/MM/yyyy (the empty date as an empty box).
    static void writeDate(QLineEdit* box, const QDate& day);
    // pick(parent, pos) and then writeDate(box, ...): the whole protocol of a date box.
    static QDate pickInto(QWidget* parent, int pos, QLineEdit* box);

    // The answer: the day of the double click, or the empty date.
    QDate result() const { return result_; }
    // The day selected now (follows every click).
    QDate selected() const;
    QCalendarWidget* calendar() const { return calendar_; }

public slots:
    // "SALIR": the empty date.
    void salir();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QCalendarWidget* calendar_;
    QPushButton* cmdSalir_;
    int pos_;
    QDate result_;
};

// The top-level window that holds `w` (the main window for a screen opened inside it).
QWidget* outermostWindow(QWidget* w);

} // namespace velmor
