#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace velmor {

// The program's named global values. Each value is declared in one of three scopes and
// goes back to its resting value whenever its scope is declared again:
//  - Startup: once per run, never reset afterwards (survives a change of user);
//  - MainWindow: each time the main window opens, that is after every login;
//  - Login: each time the login screen opens.
// Values are typed: a flag (bool), a number (qint64), a text (QString) or a date (QDate).
// A text at rest holds one blank, not an empty text; a date at rest is the empty date.
class Globals {
public:
    enum class Scope { Startup, MainWindow, Login };
    enum class Kind { Flag, Number, Text, Date };

    static Globals& instance();

    // Declares every value of the scope again with its resting value.
    void reset(Scope scope);
    // Declares every scope (used at start-up and by tests).
    void resetAll();

    bool has(const QString& name) const;
    Kind kind(const QString& name) const;

    bool flag(const QString& name) const;
    qint64 num(const QString& name) const;
    QString text(const QString& name) const;
    QDate date(const QString& name) const;

    void setFlag(const QString& name, bool v);
    void setNum(const QString& name, qint64 v);
    void setText(const QString& name, const QString& v);
    void setDate(const QString& name, const QDate& v);

    // Permission flag ACEn (1..51).
    bool ace(int n) const { return flag(QStringLiteral("ACE%1").arg(n)); }
    void setAce(int n, bool v) { setFlag(QStringLiteral("ACE%1").arg(n), v); }

    // Values computed at start-up from today's date and the environment.
    void computeStartupValues(const QDate& today, const QString& installFolder,
                              const QString& workstation);

    static constexpr const char* blank = " ";

private:
    Globals();
    struct Entry {
        Kind kind;
        QList<Scope> scopes;
        QVariant rest;
        QVariant value;
    };
    void declare(Scope scope, Kind kind, const QString& name, const QVariant& rest);
    const Entry& entry(const QString& name) const;
    Entry& entry(const QString& name);
    QHash<QString, Entry> entries_;
};

// Shorthand for the one instance.
inline Globals& G() { return Globals::instance(); }

} // namespace velmor
