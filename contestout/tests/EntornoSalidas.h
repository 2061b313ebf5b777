#pragma once
// A fresh data folder with the default log book, a contest definition held
// in memory and QSOs of that contest written straight into LibroGuardia.

#include "contestdefs/Concurso.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <map>

namespace pruebassalida {

using namespace contestdefs;

struct QsoPrueba {
    QString indicativo = QStringLiteral("EA4AA");
    QString banda = QStringLiteral("14");
    QString modo = QStringLiteral("SSB");
    QString hora = QStringLiteral("10:00");
    QDate fecha = QDate(2026, 3, 1);
    QString rsEnviado = QStringLiteral("59"), rsRecibido = QStringLiteral("59");
    QVariant numeralEnviado, numeralRecibido;
    QString literalEnviado, literalRecibido, locatorRecibido, locatorEnviado;
    QVariant puntos = 1, multiplicador, km;
    QString duplicado, dxcc = QStringLiteral("EA"), barra, base, notas, operador;
};

class EntornoSalidas {
public:
    EntornoSalidas()
    {
        c[pNumeroOrden] = QStringLiteral("7");
        c[pConcurso] = QStringLiteral("PRUEBA");
        c[pEdicion] = QStringLiteral("2026");
        c[pModoTrabajo] = QStringLiteral("SSB");
        c[pDesdeDia] = QStringLiteral("01-03-2026");
        c[pDesdeHora] = QStringLiteral("0000");
        c[pHastaDia] = QStringLiteral("02-03-2026");
        c[pHastaHora] = QStringLiteral("2359");
        for (int k = 0; k < 14; ++k)
            c[pPrimeraBanda + k] = QStringLiteral("NO");
    }
    QString rutaLibro() const { return datos.fichero(QStringLiteral("Trevian.Mdb")); }
    db::Database libro() { return db::Database::open(rutaLibro()); }

    void anade(const QsoPrueba &q)
    {
        db::Database b = libro();
        ++numero;
        b.execute(QStringLiteral(
                      "INSERT INTO LibroGuardia (NumeroQso, Base, FechaQso, HoraQso, Indicativo, Banda, Modo, "
                      "RsEnviado, RsRecibido, NumeralEnviado, NumeralRecibido, LiteralEnviado, LiteralRecibido, "
                      "QraLocatorRecibido, QraLocatorEnviado, PuntosRecibidos, Multiplicador, KmDistancia, "
                      "Duplicado, Dxcc, Barra, Concurso, Edicion, Notas, Operador) "
                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                  {numero, q.base.isEmpty() ? QVariant() : QVariant(q.base), QDateTime(q.fecha, QTime(0, 0)), q.hora,
                   q.indicativo, q.banda, q.modo, q.rsEnviado, q.rsRecibido, q.numeralEnviado, q.numeralRecibido,
                   q.literalEnviado, q.literalRecibido, q.locatorRecibido, q.locatorEnviado, q.puntos,
                   q.multiplicador, q.km, q.duplicado.isEmpty() ? QVariant() : QVariant(q.duplicado), q.dxcc,
                   q.barra.isEmpty() ? QVariant() : QVariant(q.barra), c[pConcurso], c[pEdicion],
                   q.notas.isEmpty() ? QVariant() : QVariant(q.notas),
                   q.operador.isEmpty() ? QVariant() : QVariant(q.operador)});
    }
    // `n` QSOs on `banda`, QSO i received serial i.
    void anade(int n, const QString &banda)
    {
        for (int i = 1; i <= n; ++i) {
            QsoPrueba q;
            q.indicativo = QStringLiteral("EA%1X%2").arg(i % 10).arg(i);
            q.banda = banda;
            q.numeralRecibido = i;
            q.numeralEnviado = i;
            anade(q);
        }
    }

    pruebas::CarpetaDatos datos;
    Concurso c;
    qint64 numero = 0;
};

} // namespace pruebassalida
