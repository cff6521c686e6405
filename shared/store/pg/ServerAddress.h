#pragma once

#include <QString>
#include <QStringList>

namespace torvel {

// The server of the data as the setting Servidor= gives it: a connection
// string of libpq ("service=torvel", "host=club dbname=torvel") or a URI
// ("postgresql://club.example/torvel"). A password never comes from there:
// libpq reads it from the user's password file or service file. A value
// that is itself a connection string or a URI (a dbname libpq would read
// as a connection of its own) is checked the same way, and never shown.
class ServerAddress {
public:
    explicit ServerAddress(const QString& text);

    // Why the text cannot be used (malformed, or holding a password); empty
    // when it can.
    QString problem() const { return problem_; }
    // The text given, for libpq alone: never shown nor logged.
    const QByteArray& connectionString() const { return text_; }
    // The server as messages show it: what the text names, without any
    // password or key.
    QString shown() const { return shown_; }
    // A message of libpq or of the server with every value of the text
    // that is itself a connection string or a URI taken out.
    QString concealing(const QString& message) const;

private:
    QByteArray text_;
    QString shown_;
    QString problem_;
    QStringList concealed_;
};

} // namespace torvel
