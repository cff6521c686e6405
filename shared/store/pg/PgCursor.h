#pragma once

#include "store/Cursor.h"

#include <QByteArray>
#include <QList>
#include <deque>
#include <memory>

typedef struct pg_result PGresult;

namespace torvel {

class PgConnection;

// One prepared statement on the server. Its "?" parameters are numbered
// for the server; values go as text, their type taken from where they
// stand. Rows come one at a time while nothing else runs on the
// connection, and an insert returns the key of its row.
class PgCursor final : public Cursor {
public:
    PgCursor(std::shared_ptr<PgConnection> connection, const QString& sql);
    ~PgCursor() override;

    void bind(const QVariantList& params) override;
    bool step() override;
    void reset() override;
    int columnCount() const override;
    QString columnName(int index) const override;
    Type columnType(int index) const override;
    QVariant column(int index) const override;
    qint64 columnInt64(int index) const override;
    double columnDouble(int index) const override;
    QByteArrayView columnUtf8(int index) const override;
    int changes() const override;
    qint64 insertedKey() const override;

    // The rows not read yet go into memory: the connection is needed.
    void takeRest();

    // A value as the server reads it in text; null for NULL.
    static QByteArray valueText(const QVariant& value, bool* null);
    // sql with its "?" numbered as $1, $2...; parameters counts them.
    static QByteArray numbered(const QString& sql, int* parameters);

private:
    enum class State { Idle, Reading, Buffered };

    void start();
    PGresult* nextResult();
    void clearRow();
    void drop();

    std::shared_ptr<PgConnection> connection_;
    QByteArray sql_;
    int parameterCount_ = 0;
    bool returnsKey_ = false;
    QByteArray name_;
    quint64 generation_ = 0;
    mutable int columns_ = -1;
    QList<QByteArray> params_;
    QList<bool> nulls_;
    State state_ = State::Idle;
    std::deque<PGresult*> rest_;
    PGresult* current_ = nullptr;
    int row_ = 0;
    int changes_ = 0;
    qint64 insertedKey_ = 0;
};

} // namespace torvel
