#include "core/globals.h"

#include <QStringList>
#include <stdexcept>

namespace velmor {

namespace {

// Declared at start-up.
const QStringList startupNumbers = {
    "ACO",      "ACOCLIN",  "ACOCLIN1",  "ACOCOD",    "ACOD",      "AFALB",     "AFALBA",
    "AFCOD",    "APCOCLIN", "APCOCLIN1", "APCOCOD",   "AVCOD",     "BCOD",      "CCOD",
    "CCODI",    "CCTCOD",   "CDPAG",     "COPAGO",    "DCOD",      "DPCO",      "DPED",
    "DPEDI",    "ECOD",     "EFAFAC",    "FACOD",     "FAFAC",     "FAFACA",    "FAICOD",
    "FALB",     "FANUM",    "FANUMV",    "FCOCLIN",   "FCOCLIN1",  "FCOCLIN2",  "FCOCLIN3",
    "FCOCLIN4", "FCOCLIN5", "FCOCLIN6",  "FCOCLIN7",  "FCOCLIN8",  "FCOCOD",    "FCOD",
    "FCODA",    "FCODT",    "FTIKT",     "IUSO",      "IVEH",      "LCOD",      "MAALB",
    "MACOD",    "MAVEH",    "MCOD",      "MPCOD",     "MPPRE",     "MRALB",     "MRCOD",
    "MRVEH",    "NFATI",    "PAFALB",    "PAFALBA",   "PAFCOD",    "PAVCOD",    "PCOD",
    "PCODFAP",  "PDALB",    "PDCOD",     "PDCODI",    "PEFAFAC",   "PFACOD",    "PFAFAC",
    "PFAFACA",  "PFAICOD",  "PFCOCLIN",  "PFCOCLIN1", "PFCOCLIN3", "PFCOCLIN7", "PFCOCOD",
    "PFPAG",    "PFPAGOS",  "PFPAGP",    "PPCOD",     "PPPRE",     "PRCOD",     "PRFAC",
    "PSCOD",    "PTCOD",    "RCOD",      "RFAC",      "RPRE",      "SCOD",      "SDCOD",
    "SECOD",    "SMCO",     "SMPCO",     "SPCO",      "SRCO",      "SRPCO",     "TCCOD",
    "TCOD",     "TICOD",    "TUCOD",     "UCOD",      "UCODD",     "VCCOD",     "VCOD",
    "VH",       "VHV",      "VPCOD"};
const QStringList startupTexts = {
    "ADES",     "ANOM",       "ATIP",    "BENT",    "BNOM",     "BOFI",    "CCV",      "CDNI",
    "CDNOM",    "CNB",        "CNIF",    "CNOM",    "CODPEDDO", "CP",      "CTEL",     "DESTCOPIA",
    "EAÑO",     "ECOR",       "EFIS",    "EMAR",    "EMOD",     "EMOT",    "EST",      "ETIP",
    "EVET",     "FADNI",      "FANOM",   "FASERV",  "FATEL",    "FCOEST",  "FCOEST1",  "FCOEST2",
    "FCOEST3",  "FCOEST4",    "FCOEST5", "FCOEST6", "FCOEST7",  "FCOEST8", "FCOSER",   "FCOSER1",
    "FCOSER2",  "FCOSER3",    "FCOSER4", "FCOSER5", "FCOSER6",  "FCOSER7", "FCOSER8",  "FDNI",
    "FESTA",    "FMAR",       "FMAT",    "FMOD",    "FNOM",     "FTEL",    "FTIK",     "GTI1",
    "GTIP",     "GTIP1",      "IDES",    "JALB",    "JFAC",     "JPED",    "JPRE",     "LNOM",
    "MAÑO",     "MMAR",       "MMOD",    "MMOT",    "PDNI",     "PDNIF",   "PDNOM",    "PDTEL",
    "PEST",     "PFADNI",     "PFANOM",  "PFANUM",  "PFATEL",   "PFCOEST", "PFCOEST1", "PFCOEST2",
    "PFCOEST7", "PFJFAC",     "PGTI1",   "PGTIP",   "PGTIP1",   "PNOM",    "PRNI",     "PRNIF",
    "PRNOM",    "PRTEL",      "PRTIP",   "PSDNI",   "PSNOM",    "PSTEL",   "PTDNI",    "PTEL",
    "PTMAR",    "PTMAT",      "PTMOD",   "PTNOM",   "RTIP",     "SCIF",    "SENO",     "SNIF",
    "SNOM",     "STEL",       "TCNOM",   "TIPAG",   "TIPAGV",   "TTIP",    "TUTIPO",   "UCLA",
    "UNOM",     "m.usuarioc", "VAÑO",    "VEST",    "VMAR",     "VMAT",    "VMOD",     "VMOT",
    "VPMAT",    "VRAZ",       "VSER",    "XCIF",    "XENT",     "XOFI"};
const QStringList startupDates = {
    "ACOFEA",   "ACOFEA1",  "ACOFEB",   "ACOFEB1",  "AFFEC",    "AFFECH",   "APCOFEA",  "APCOFEA1",
    "APCOFEB",  "APCOFEB1", "FAFEC",    "FCOFEA",   "FCOFEA1",  "FCOFEA2",  "FCOFEA3",  "FCOFEA4",
    "FCOFEA5",  "FCOFEA6",  "FCOFEA7",  "FCOFEB",   "FCOFEB1",  "FCOFEB2",  "FCOFEB3",  "FCOFEB4",
    "FCOFEB5",  "FCOFEB6",  "FCOFEB7",  "FFEC",     "FFECT",    "GFE",      "GFE1",     "GFE2",
    "PAFFEC",   "PAFFECH",  "PDFEC",    "PFAFEC",   "PFCOFEA",  "PFCOFEA1", "PFCOFEA3", "PFCOFEA5",
    "PFCOFEA7", "PFCOFEB",  "PFCOFEB1", "PFCOFEB3", "PFCOFEB5", "PFCOFEB7", "PGFE",     "PGFE1",
    "PGFE2",    "PTFEC",    "TIFE",     "TIFEC",    "TIFECV",   "TIFEV"};
const QStringList startupFlags = {"CONFIGU", "CONTG",   "CUENTA", "DPBO",  "MAXSTOK", "NUEVO",
                                  "NUEVOO",  "NUEVOOV", "NUEVOV", "PRBOR", "RBOR",    "SMBO",
                                  "SMPBO",   "SPBO",    "SRBO",   "SRPBO", "STOK",    "VALIDAR"};
// Declared by the main window (ACE1..ACE51 are added in the constructor).
const QStringList mainFlags = {
    "APEL",      "BANCO",     "BANCOV",    "CALB",       "CALBA",     "CAMBIOS", "CLIENTE",
    "CLIENTEV",  "CLIENTF",   "COCHE",     "CONTROLL",   "CONTROLLP", "CUENTA",  "ESTOCK",
    "FACTU",     "LISTADOSS", "MANO",      "MMODELO",    "PERITO",    "PERITOV", "PERSONAL",
    "PERSONALV", "PRODUCTO",  "PROVEEDOR", "PROVEEDORV", "SEGURO",    "SEGUROV", "USUAR",
    "USUARIO",   "USUARIOV",  "VALABARAN", "VEHICULO",   "VEHICULOV"};
const QStringList mainNumbers = {"CODVENTA", "CODVENTAC", "CODVENTAP", "PGN", "POS"};
const QStringList mainTexts = {"ICU", "IMPRIMIR", "PCIF", "PDNI"};
// Declared by the login screen.
const QStringList loginNumbers = {"CONTADOR", "entrar", "usu"};

// A fixed legal warning shown read-only by the About screen.
const char* contrato =
    "Este programa está protegido por las leyes de propiedad intelectual y por los tratados "
    "internacionales. La reproducción o distribución no autorizadas de este programa, o de "
    "cualquier parte del mismo, pueden dar lugar a responsabilidades civiles y penales.";

} // namespace

Globals& Globals::instance() {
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

void Globals::declare(Scope scope, Kind kind, const QString& name, const QVariant& rest) {
    auto it = entries_.find(name);
    if (it != entries_.end()) {
        // Declared in a second scope (CUENTA, PDNI): the later declaration resets it too.
        it->scopes.append(scope);
        return;
    }
    entries_.insert(name, Entry{kind, {scope}, rest, rest});
}

void Globals::reset(Scope scope) {
    for (auto& e : entries_)
        if (e.scopes.contains(scope)) e.value = e.rest;
}

void Globals::resetAll() {
    reset(Scope::Startup);
    reset(Scope::MainWindow);
    reset(Scope::Login);
}

bool Globals::has(const QString& name) const { return entries_.contains(name); }

Globals::Kind Globals::kind(const QString& name) const { return entry(name).kind; }

const Globals::Entry& Globals::entry(const QString& name) const {
    auto it = entries_.constFind(name);
    if (it == entries_.constEnd())
        throw std::logic_error(("undeclared global value " + name).toStdString());
    return *it;
}

Globals::Entry& Globals::entry(const QString& name) {
    auto it = entries_.find(name);
    if (it == entries_.end())
        throw std::logic_error(("undeclared global value " + name).toStdString());
    return *it;
}

bool Globals::flag(const QString& name) const { return entry(name).value.toBool(); }
qint64 Globals::num(const QString& name) const { return entry(name).value.toLongLong(); }
QString Globals::text(const QString& name) const { return entry(name).value.toString(); }
QDate Globals::date(const QString& name) const { return entry(name).value.toDate(); }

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
    setText("AÑOOX", QString::number(yy.toInt() + 1).rightJustified(10, ' '));
    QString folder = installFolder;
    if (!folder.endsWith('/')) folder += '/';
    setText("ubicacion", folder);
    setText("m.contrato", QString::fromUtf8(contrato));
    setText("m.versionp", "2008");
    setText("m.usuarioo", workstation);
}

} // namespace velmor
