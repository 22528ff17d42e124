#pragma once

#include "core/view.h"

namespace velmor::ScratchViews {

// The views of the print scratch table impresion (see Scratch).

// vimprimir: the live rows of one print session (SESION, always) that belong to a document
// (IUSO, exact, 0 = none) or a vehicle (IVEH, exact, 0 = none), or all of them (IDES "%%"; one
// blank = none); a row qualifies when one of IUSO, IDES, IVEH matches. In the order written.
Rows rows(QSqlDatabase db, const QString& session, qint64 coduso, const QString& ides,
          qint64 codveh);
// Marks every live row of a print session deleted.
void remove(QSqlDatabase db, const QString& session);

} // namespace velmor::ScratchViews
