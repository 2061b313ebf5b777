#include "logbook/NuevoQsoLibro.h"

namespace logbook {

std::pair<QString, QString> FechaHoraUtc(const QDateTime &ahoraLocal, int diferenciaHoraUtc)
{
    const QDateTime utc = ahoraLocal.addSecs(qint64(diferenciaHoraUtc) * 3600);
    return {utc.toString(QStringLiteral("dd-MM-yyyy")), utc.toString(QStringLiteral("hh:mm"))};
}

NuevoQso ValoresNuevoQso(const DatosNuevoQso &d)
{
    NuevoQso n;
    n.relojActivo = d.relojActivo;
    if (d.ahoraLocal.toString(QStringLiteral("dd-MM-yyyy")) == d.fechaUltimoQso) {
        const auto [fecha, hora] = FechaHoraUtc(d.ahoraLocal, d.diferenciaHoraUtc);
        n.cajas = {{2, fecha}, {3, hora}};
        n.arrancaReloj = n.relojActivo = true;
    } else {
        n.cajas = {{2, d.fechaUltimoQso}, {3, QString()}};
    }
    n.cajas.insert(n.cajas.end(), {{9, d.banda},
                                   {10, d.modo},
                                   {11, d.rst},
                                   {12, d.rst},
                                   {28, d.fechaEnvioQsl},
                                   {16, d.concurso},
                                   {14, d.propagacion},
                                   {15, d.qrp},
                                   {38, d.indicativoPropio}});
    n.foco = n.relojActivo ? 4 : 3;
    return n;
}

CajasQso CajasDesdeSpot(const Spot &s)
{
    CajasQso cajas{{4, s.indicativo}};
    if (s.banda.toDouble() > 0)
        cajas.emplace_back(9, s.banda);
    if (!s.modo.isEmpty())
        cajas.emplace_back(10, s.modo == QLatin1String("LSB") || s.modo == QLatin1String("USB") ? QStringLiteral("SSB")
                                                                                                : s.modo);
    if (!s.rst.isEmpty()) {
        cajas.emplace_back(11, s.rst);
        cajas.emplace_back(12, s.rst);
    }
    return cajas;
}

} // namespace logbook
