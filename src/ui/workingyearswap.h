#pragma once

namespace velmor {

// The working year EJER for the length of a call to a screen that shows a document of another
// year: the document's year while the guard lives, the company's working year
// (empresa.ejercicio) again when it goes, whatever happened in between (a failure included).
//
//   {
//       WorkingYearSwap year(fmt::dateFromIso(row.value("fecha").toString()).year());
//       Screens::call("frmfacturar", this, {Screens::Mode::ShowOne, {}, code});
//   } // EJER is the company's year again
class WorkingYearSwap {
public:
    explicit WorkingYearSwap(int year);
    ~WorkingYearSwap();
    WorkingYearSwap(const WorkingYearSwap&) = delete;
    WorkingYearSwap& operator=(const WorkingYearSwap&) = delete;

    // The year put back when the guard goes.
    int restored() const { return restore_; }

private:
    int restore_;
};

} // namespace velmor
