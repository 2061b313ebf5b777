#include "qso/tests/EntornoQso.h"

#include "qso/RegistroQso.h"

#include "platform/db/Like.h"
#include "platform/db/Plantillas.h"
#include "platform/db/Recordset.h"

#include <QDir>

namespace pruebasqso {

GuiaEstacionesPrueba::GuiaEstacionesPrueba(const QString &ruta) : base(db::Database::open(ruta)) {}

void GuiaEstacionesPrueba::grabaFicha(const QStringList &cajas)
{
    db::Recordset t =
        base.openDynaset(QStringLiteral("Estaciones"), QStringLiteral("Indicativo = ?"), {cajas.value(0)});
    if (t.eof())
        t.addNew();
    else
        t.edit();
    for (int k = 0; k < t.fieldCount(); ++k)
        t.setValue(k, cajas.value(k));
    if (!cajas.value(12).isEmpty())
        t.setValue(QStringLiteral("Codigo_Postal"), cajas.value(12) + QLatin1Char('-') + cajas.value(4));
    t.update();
    ++fichasGrabadas;
}

EntornoQso::EntornoQso(const QString &carpeta)
    : dir(carpeta.isEmpty() ? QDir::tempPath() + QStringLiteral("/kz40-qso-XXXXXX")
                            : carpeta + QStringLiteral("/kz40-qso-XXXXXX"))
{
    db::instalaFaltantes(dir.path());
    sesion.rutas = shell::Rutas::porDefecto(dir.path());
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    sesion.IndiceBandaActual = 4;
    sesion.IndiceModoActual = 4;
    paises.abre(sesion.rutas.RutaPaises);
    estaciones = std::make_unique<GuiaEstacionesPrueba>(sesion.rutas.estaciones());
    contexto = std::make_unique<qso::ContextoRegistro>(sesion, paises);
    contexto->abre();
    contexto->estaciones = estaciones.get();
}

EntornoQso::~EntornoQso()
{
    contexto.reset();
    estaciones.reset();
    paises.cierra();
}

QString EntornoQso::fichero(const QString &nombre) const
{
    return QDir(dir.path()).filePath(nombre);
}

QStringList bandas()
{
    return {"1.8", "3.5", "7", "10", "14", "18", "21", "24", "28", "50", "144", "432", "1296", "USER"};
}

QStringList modos()
{
    return {"AM", "CW", "USB", "LSB", "SSB", "FM", "RTTY", "PACKET", "User1", "User2", "User3", "User4",
            "User5", "User6", "User7", "User8", "User9", "User10"};
}

std::unique_ptr<qso::VentanaRegistro> creaVentana(const QString &etiqueta)
{
    auto v = std::make_unique<qso::VentanaRegistro>(etiqueta);
    v->ponRotulosBandas(bandas());
    v->ponRotulosModos(modos());
    return v;
}

void tecleaQso(qso::VentanaRegistro &v, int numero, const QString &indicativo)
{
    for (int i = 0; i < qso::VentanaRegistro::kCajasQso; ++i)
        v.ponCaja(i, QString());
    v.ponCaja(0, QString::number(numero));
    v.ponCaja(1, QStringLiteral("FIJA"));
    v.ponCaja(2, QStringLiteral("05/03/2008"));
    v.ponCaja(3, QStringLiteral("1230"));
    v.ponCaja(4, indicativo);
    v.ponCaja(9, QStringLiteral("14"));
    v.ponCaja(10, QStringLiteral("SSB"));
    v.ponCaja(11, QStringLiteral("59"));
    v.ponCaja(12, QStringLiteral("59"));
    v.ponCaja(14, QStringLiteral("N"));
    v.ponCaja(38, QStringLiteral("EA4ZZ"));
    v.prefijo()->setText(QStringLiteral("EA"));
    v.continente()->setText(QStringLiteral("EU"));
    v.waz()->setText(QStringLiteral("14"));
    v.itu()->setText(QStringLiteral("37"));
    for (int i = 0; i < qso::VentanaRegistro::kCajasEstacion; ++i)
        v.text2(i)->setText(QString());
    QString base = indicativo;
    const qsizetype barra = base.indexOf(QLatin1Char('/'));
    if (barra >= 0)
        base = base.left(barra);
    v.text2(0)->setText(base);
    v.text2(1)->setText(QStringLiteral("JUAN"));
    v.text2(4)->setText(QStringLiteral("MADRID"));
    v.text2(12)->setText(QStringLiteral("28001"));
    v.ModoOperacion = QStringLiteral("ALTA");
}

QString marca(const QString &rutaPaises, const QString &dxcc, const QString &celda)
{
    db::Database p = db::Database::open(rutaPaises, db::OpenMode::ReadOnly);
    return qso::Texto(p.scalar(QStringLiteral("SELECT %1 FROM Dxcc WHERE Dxcc = ?").arg(db::quoteIdent(celda)),
                               {dxcc}));
}

} // namespace pruebasqso
