// creabase <file> <script.sql>...
// Makes a new database from SQL scripts of the program's own (schema and seed
// rows) through the database layer, so the file carries the collation and the
// declared Jet types the program expects. Every text column must be declared
// COLLATE JET: a column without it would compare case-sensitively.

#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "uso: creabase <fichero> <guion.sql>...\n");
        return 2;
    }
    const QString target = args[1];
    QFile::remove(target);
    try {
        db::Database d = db::Database::create(target);
        d.beginTrans();
        for (int i = 2; i < args.size(); ++i) {
            QFile f(args[i]);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "creabase: no se puede leer %s\n", qPrintable(args[i]));
                return 1;
            }
            d.executeScript(QString::fromUtf8(f.readAll()));
        }
        d.commitTrans();
        for (const QString &t : d.tableNames())
            for (const db::FieldInfo &fi : d.fields(t)) {
                const QVariant sql = d.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {t});
                if (fi.isText() && !sql.toString().contains(QStringLiteral("COLLATE JET"), Qt::CaseInsensitive)) {
                    std::fprintf(stderr, "creabase: la tabla %s tiene texto sin COLLATE JET\n", qPrintable(t));
                    QFile::remove(target);
                    return 1;
                }
            }
        d.execute(QStringLiteral("VACUUM"));
    } catch (const db::Error &e) {
        std::fprintf(stderr, "creabase: %s: %s\n", qPrintable(target), e.what());
        QFile::remove(target);
        return 1;
    }
    return 0;
}
