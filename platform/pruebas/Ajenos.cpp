#include "platform/pruebas/Ajenos.h"

#include "platform/db/Database.h"
#include "platform/db/Like.h"

namespace pruebas {

const std::vector<CasoAjeno> &casosAjenos()
{
    static const std::vector<CasoAjeno> casos = {
        {"sentencia detrás de la tabla", Ajeno::SentenciaDetras, "seguida de otras sentencias"},
        {"ATTACH detrás de la tabla", Ajeno::Adjunta, "seguida de otras sentencias"},
        {"trigger", Ajeno::Disparador, "contiene elementos que no son tablas ni índices (trigger Dispara)"},
        {"vista", Ajeno::Vista, ""},
    };
    return casos;
}

void haceAjeno(const QString &ruta, const QString &tabla, Ajeno tipo, const QString &fuera)
{
    db::Database d = db::Database::open(ruta);
    const QString t = db::quoteIdent(tabla);
    const auto detras = [&](const QString &mas) {
        const QString sql = d.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {tabla}).toString();
        d.execute(QStringLiteral("PRAGMA writable_schema = ON"));
        d.execute(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE name = ?"), {sql + mas, tabla});
    };
    switch (tipo) {
    case Ajeno::SentenciaDetras:
        detras(QStringLiteral("; CREATE TABLE Intrusa (x); DELETE FROM %1").arg(t));
        break;
    case Ajeno::Adjunta:
        detras(QStringLiteral("; COMMIT; ATTACH '%1' AS y; CREATE TABLE y.Intrusa (x); BEGIN").arg(fuera));
        break;
    case Ajeno::Disparador:
        d.execute(QStringLiteral("CREATE TRIGGER Dispara AFTER INSERT ON %1 BEGIN DELETE FROM %1; END").arg(t));
        break;
    case Ajeno::Vista:
        d.execute(QStringLiteral("CREATE VIEW Vista AS SELECT * FROM %1").arg(t));
        break;
    }
}

} // namespace pruebas
