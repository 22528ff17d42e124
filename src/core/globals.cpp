/*
 * Keeps a table of typed values by name, each with a resting value and the scopes whose reset
 * brings it back to rest. The constructor fills the table from the name lists and some single
 * declarations; after that, values can be read and written but no name can be added.
 * computeStartupValues() writes over Startup texts, so it has to run after any reset of that
 * scope, which would put them back to a blank.
 */
#include "core/globals.h"

#include <QStringList>
#include <stdexcept>

namespace velmor {

namespace {

// Declared at start-up.
const QStringList startupNumbers = {"CCOD", "LCOD", "UCODD", "VH"};
const QStringList startupTexts = {"CNB", "CNOM", "DESTCOPIA", "LNOM", "PDNI", "m.usuarioc"};
const QStringList startupDates = {"FFEC"};
// CUENTA here and PDNI above are also in the main window's lists, so a MainWindow reset returns
// them to rest too, unlike the other names of these four lists.
const QStringList startupFlags = {"CONFIGU", "CUENTA", "MAXSTOK"};
// Declared by the main window (ACE1..ACE51 are added in the constructor).
const QStringList mainFlags = {"APEL", "CAMBIOS", "CLIENTE", "CUENTA", "FACTU", "LISTADOSS"};
const QStringList mainNumbers = {"CODVENTA", "PGN", "POS"};
const QStringList mainTexts = {"ICU", "IMPRIMIR", "PDNI"};
// Declared by the login screen.
const QStringList loginNumbers = {"CONTADOR", "entrar", "usu"};

// A fixed legal warning shown read-only by the About screen.
const char* contrato =
    "Este programa está protegido por las leyes de propiedad intelectual y por los tratados "
    "internacionales. La reproducción o distribución no autorizadas de este programa, o de "
    "cualquier parte del mismo, pueden dar lugar a responsabilidades civiles y penales.";

} // namespace

Globals& Globals::instance() {
    // Built on the first call, which must come after the name lists above are initialised, so not
    // from a static initialiser in another source file.
    static Globals g;
    return g;
}

Globals::Globals() {
    for (const auto& n : startupNumbers)
        declare(Scope::Startup, Kind::Number, n, qint64(0));
    for (const auto& n : startupTexts)
        declare(Scope::Startup, Kind::Text, n, QString(blank));
    for (const auto& n : startupDates)
        declare(Scope::Startup, Kind::Date, n, QDate());
    for (const auto& n : startupFlags)
        declare(Scope::Startup, Kind::Flag, n, true);
    // Permission flags rest at true, so after a MainWindow reset ace() answers true for 1 to 51
    // until setAce() clears some.
    for (int i = 1; i <= 51; ++i)
        declare(Scope::MainWindow, Kind::Flag, QStringLiteral("ACE%1").arg(i), true);
    for (const auto& n : mainFlags)
        declare(Scope::MainWindow, Kind::Flag, n, true);
    for (const auto& n : mainNumbers)
        declare(Scope::MainWindow, Kind::Number, n, qint64(0));
    for (const auto& n : mainTexts)
        declare(Scope::MainWindow, Kind::Text, n, QString(blank));
    declare(Scope::MainWindow, Kind::Flag, "CLAV", false);
    declare(Scope::MainWindow, Kind::Number, "EJER", qint64(0));
    for (const auto& n : loginNumbers)
        declare(Scope::Login, Kind::Number, n, qint64(0));
    // The loop above declared it with 0. This changes only the resting value; the current value
    // stays 0 until resetAll() below copies the 1 into it.
    entries_["CONTADOR"].rest = qint64(1);
    declare(Scope::Login, Kind::Text, "nombrex", QString(blank));
    // Computed at start-up.
    declare(Scope::Startup, Kind::Text, "AÑOX", QString(blank));
    declare(Scope::Startup, Kind::Text, "AÑOOX", QString(blank));
    declare(Scope::Startup, Kind::Text, "ubicacion", QString(blank));
    declare(Scope::Startup, Kind::Text, "m.contrato", QString(blank));
    declare(Scope::Startup, Kind::Text, "m.versionp", QString(blank));
    declare(Scope::Startup, Kind::Text, "m.usuarioo", QString(blank));
    resetAll();
}

// The first declaration of a name fixes its kind and resting value. A repeat only adds its scope,
// and its kind and rest arguments are dropped, so the order of the calls in the constructor
// matters if they differ.
void Globals::declare(Scope scope, Kind kind, const QString& name, const QVariant& rest) {
    auto it = entries_.find(name);
    if (it != entries_.end()) {
        // Declared in a second scope (CUENTA, PDNI): the later declaration resets it too.
        it->scopes.append(scope);
        return;
    }
    entries_.insert(name, Entry{kind, {scope}, rest, rest});
}

// An entry with several scopes goes back to rest when any one of them is reset.
void Globals::reset(Scope scope) {
    for (auto& e : entries_)
        if (e.scopes.contains(scope)) e.value = e.rest;
}

void Globals::resetAll() {
    reset(Scope::Startup);
    reset(Scope::MainWindow);
    reset(Scope::Login);
}

// Answers false for an unknown name, where kind(), the getters and the setters throw.
bool Globals::has(const QString& name) const { return entries_.contains(name); }

Globals::Kind Globals::kind(const QString& name) const { return entry(name).kind; }

const Globals::Entry& Globals::entry(const QString& name) const {
    auto it = entries_.constFind(name);
    if (it == entries_.constEnd())
        throw std::logic_error(("undeclared global value " + name).toStdString());
    return *it;
}

// The reference points into the hash and stays usable because nothing is inserted after
// construction.
Globals::Entry& Globals::entry(const QString& name) {
    auto it = entries_.find(name);
    if (it == entries_.end())
        throw std::logic_error(("undeclared global value " + name).toStdString());
    return *it;
}

// The getters convert through QVariant without looking at the declared kind: num() on a text at
// rest gives 0, not an error.
bool Globals::flag(const QString& name) const { return entry(name).value.toBool(); }
qint64 Globals::num(const QString& name) const { return entry(name).value.toLongLong(); }
QString Globals::text(const QString& name) const { return entry(name).value.toString(); }
QDate Globals::date(const QString& name) const { return entry(name).value.toDate(); }

// The setters do not compare the value with the declared kind either, so the caller must pick the
// one that matches kind().
void Globals::setFlag(const QString& name, bool v) { entry(name).value = v; }
void Globals::setNum(const QString& name, qint64 v) { entry(name).value = v; }
void Globals::setText(const QString& name, const QString& v) { entry(name).value = v; }
void Globals::setDate(const QString& name, const QDate& v) { entry(name).value = v; }

void Globals::computeStartupValues(const QDate& today, const QString& installFolder,
                                   const QString& workstation) {
    // Characters 9 and 10 of the dd/mm/yyyy form of today.
    const QString text = today.toString("dd/MM/yyyy");
    const QString yy = text.mid(8, 2);
    setText("AÑOX", yy);
    // For a year ending in 24 this is eight blanks followed by 25.
    setText("AÑOOX", QString::number(yy.toInt() + 1).rightJustified(10, ' '));
    QString folder = installFolder;
    // Ends the folder with exactly one added slash when it has none, so a file name can be
    // appended directly.
    if (!folder.endsWith('/')) folder += '/';
    setText("ubicacion", folder);
    setText("m.contrato", QString::fromUtf8(contrato));
    setText("m.versionp", "2008");
    setText("m.usuarioo", workstation);
}

} // namespace velmor
