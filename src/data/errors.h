#pragma once

#include <QString>
#include <exception>

namespace lorvane {

// Base of every failure the store and the file operations raise. The message is what a
// screen shows (usually after a German prefix such as "Restore fehlgeschlagen: ").
class LorvaneError : public std::exception {
public:
    explicit LorvaneError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A statement or the connection failed.
class DatabaseError : public LorvaneError {
    using LorvaneError::LorvaneError;
};

// A file or folder operation failed.
class FileSystemError : public LorvaneError {
    using LorvaneError::LorvaneError;
};

// The store refused an action; the German message is shown unchanged.
class StateError : public LorvaneError {
    using LorvaneError::LorvaneError;
};

// A caller passed something the store does not accept (an unknown table or column name).
class ArgumentError : public LorvaneError {
    using LorvaneError::LorvaneError;
};

// A failure as a notice shows it after its prefix: a refusal's own German message, any other
// failure's kind before its message ("Datenbankfehler: database or disk is full").
inline QString failureDescription(const std::exception& failure)
{
    const auto* error = dynamic_cast<const LorvaneError*>(&failure);
    if (error == nullptr)
        return QStringLiteral("Unerwarteter Fehler: ") + QString::fromUtf8(failure.what());
    if (dynamic_cast<const StateError*>(error) != nullptr)
        return error->message();
    const QString kind = dynamic_cast<const DatabaseError*>(error) != nullptr     ? QStringLiteral("Datenbankfehler")
                         : dynamic_cast<const FileSystemError*>(error) != nullptr ? QStringLiteral("Dateifehler")
                                                                                  : QStringLiteral("Ungültige Angabe");
    return kind + QStringLiteral(": ") + error->message();
}

} // namespace lorvane
