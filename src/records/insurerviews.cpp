/*
 * Reads insurers and assessors through parameterised views that leave out rows marked as deleted.
 * Two views serve both a lookup by code and a search by leading text: masterParams() fills in the
 * wanted condition and keeps the other from matching. The third view turns a DNI into an
 * assessor's code.
 */
#include "records/insurerviews.h"

#include "core/globals.h"

namespace velmor::InsurerViews {

const View vseguro{"vseguro",
                   "SELECT t.* FROM seguros t WHERE t.deleted = 0 AND (t.cod_comp = :SCOD"
                   " OR (t.nombre >= :SNOM AND t.nombre < :SNOM_end)"
                   " OR (t.cif >= :SCIF AND t.cif < :SCIF_end)"
                   " OR (t.telefono1 >= :STEL AND t.telefono1 < :STEL_end))"
                   " ORDER BY t.nombre, t.cod_comp"};

const View vperito{"vperito",
                   "SELECT t.* FROM perito t WHERE t.deleted = 0 AND (t.cod_perito = :PCOD"
                   " OR (t.nombre >= :PNOM AND t.nombre < :PNOM_end)"
                   " OR (t.dni >= :PDNI AND t.dni < :PDNI_end)"
                   " OR (t.telefono >= :PTEL AND t.telefono < :PTEL_end))"
                   " ORDER BY t.nombre, t.apellido1, t.apellido2, t.cod_perito"};

const View vperitov{"vperitov", "SELECT cod_perito, dni FROM perito "
                                "WHERE deleted = 0 AND dni = :XCIF ORDER BY cod_perito"};

// Each name gets a lower bound and an "_end" bound for the ranges in the views. "GAR%" is passed
// to prefixParams() as "GAR"; a pattern without a closing "%" gets NULL bounds, leaving the code
// as the one condition that can match.
QVariantMap masterParams(const QString& codeName, qint64 code,
                         const QList<QPair<QString, QString>>& patterns) {
    QVariantMap p{{codeName, code}};
    for (const auto& [name, pattern] : patterns) {
        const QString end = name + "_end";
        if (pattern == Globals::blank || pattern.isEmpty() || !pattern.endsWith('%')) {
            // One blank: no text matches (a comparison with NULL is never true).
            p[name] = QVariant();
            p[end] = QVariant();
            continue;
        }
        QString prefix = pattern;
        while (prefix.endsWith('%'))
            prefix.chop(1);
        p.insert(prefixParams(name, prefix));
    }
    return p;
}

namespace {
QVariantMap seguroParams(qint64 code, const QString& pattern) {
    return masterParams("SCOD", code, {{"SNOM", pattern}, {"SCIF", pattern}, {"STEL", pattern}});
}
QVariantMap peritoParams(qint64 code, const QString& pattern) {
    return masterParams("PCOD", code, {{"PNOM", pattern}, {"PDNI", pattern}, {"PTEL", pattern}});
}
} // namespace

// "%%" loses both signs and becomes an empty prefix, while code 0 stands for no particular
// company.
Rows allInsurers(QSqlDatabase db) { return vseguro.rows(db, seguroParams(0, "%%")); }
Rows allAssessors(QSqlDatabase db) { return vperito.rows(db, peritoParams(0, "%%")); }

// Code 0 means none and costs no query; the blank pattern switches off the text conditions.
Row insurer(QSqlDatabase db, qint64 code) {
    if (code == 0) return {};
    return vseguro.first(db, seguroParams(code, Globals::blank));
}

Row assessor(QSqlDatabase db, qint64 code) {
    if (code == 0) return {};
    return vperito.first(db, peritoParams(code, Globals::blank));
}

qint64 assessorByDni(QSqlDatabase db, const QString& dni) {
    // Stored keys are trimmed, so blanks typed around a DNI do not hide its assessor.
    const QString k = dni.trimmed();
    if (k.isEmpty()) return 0;
    // An unknown DNI gives an empty row, whose absent value converts to 0, the same answer as for
    // an empty key.
    return vperitov.first(db, {{"XCIF", k}}).value("cod_perito").toLongLong();
}

} // namespace velmor::InsurerViews
