#include "ownstation/BusquedasEstacion.h"

#include "ownstation/CamposEstacion.h"

#include "callsigns/Municipios.h"
#include "qso/LocatorMunicipio.h"

namespace ownstation {

namespace {
void asegura(QStringList &c)
{
    while (c.size() < kCamposEstacion)
        c.append(QString());
}
} // namespace

void BusquedasEstacion::locator(QString nombre, QString &loc, const QString &provincia, bool esMunicipio)
{
    qso::LocatorMunicipio(ruta_, prefijo, nombre, loc, provincia, esMunicipio);
}

void BusquedasEstacion::reglaLocator(QStringList &c, bool ficha)
{
    asegura(c);
    if (!ficha && !c[cQraLocator].isEmpty() && c[cQraLocator] != puestoPorRegla_)
        return;
    const QString hallado = r_.locatorEstacion();
    if (hallado.isEmpty() && !ficha)
        return;
    c[cQraLocator] = hallado;
    puestoPorRegla_ = c[cQraLocator];
}

void BusquedasEstacion::recuerda(const QStringList &c)
{
    olvida();
    r_.recuerdaEstacion(c.value(cMunicipio), c.value(cPoblacion));
}

void BusquedasEstacion::saleCaja3(QStringList &c)
{
    asegura(c);
    const QString poblacion = c[cPoblacion];
    if (poblacion.isEmpty())
        r_.CodigoMunicipioBuscado.clear();
    if (poblacion == r_.NombreMunicipioBuscado)
        return;
    r_.NombreMunicipioBuscado = poblacion;
    const QString provincia = c[cProvincia];
    locator(poblacion, r_.CodigoMunicipioBuscado, provincia, false);
    QString codigo = c[cCodigoMunicipio];
    QString nombre = poblacion;
    callsigns::ObtieneCodigoPoblacion(ruta_, prefijo, nombre, codigo, provincia);
    if (!codigo.isEmpty()) {
        QString municipio = c[cMunicipio];
        callsigns::CompruebaMunicipio(ruta_, municipio, codigo);
        c[cMunicipio] = municipio;
        c[cCodigoMunicipio] = codigo;
        r_.CabeceraMunicipio = municipio;
        r_.CodigoMunicipioAnterior = r_.CodigoMunicipioBuscado;
    }
    reglaLocator(c);
}

void BusquedasEstacion::saleCaja20(QStringList &c)
{
    asegura(c);
    const QString nombre = c[cMunicipio];
    if (nombre.isEmpty())
        r_.CodigoMunicipioAnterior.clear();
    if (nombre == r_.CabeceraMunicipio)
        return;
    const QString provincia = c[cProvincia];
    QString codigo = c[cCodigoMunicipio];
    QString copia = nombre;
    callsigns::ObtieneCodigoMunicipio(ruta_, copia, codigo, provincia);
    locator(nombre, r_.CodigoMunicipioAnterior, provincia, true);
    reglaLocator(c);
    c[cCodigoMunicipio] = codigo;
    r_.CabeceraMunicipio = nombre;
}

void BusquedasEstacion::saleCaja21(QStringList &c)
{
    asegura(c);
    QString nombre = c[cMunicipio];
    callsigns::CompruebaMunicipio(ruta_, nombre, c[cCodigoMunicipio]);
    if (nombre == r_.CabeceraMunicipio)
        return;
    r_.CabeceraMunicipio = nombre;
    locator(nombre, r_.CodigoMunicipioAnterior, c[cProvincia], true);
    reglaLocator(c);
    c[cMunicipio] = nombre;
}

void BusquedasEstacion::muestraFicha(QStringList &c, const QStringList &ficha)
{
    asegura(c);
    // Another card's look-ups are no part of this one's.
    olvida();
    for (int i = 0; i <= cTelefono; ++i)
        c[i] = ficha.value(i);
    // Guide field 4 is "postal code-town": the digits before the first other
    // character are the code, the rest (a leading "-" dropped) the town.
    const QString campo = ficha.value(cCodigoPostal);
    qsizetype corte = 0;
    while (corte < campo.size() && campo.at(corte).isDigit() && campo.at(corte).unicode() < 128)
        ++corte;
    QString resto = campo.mid(corte);
    if (resto.startsWith(QLatin1Char('-')))
        resto[0] = QLatin1Char(' ');
    const QString postal = campo.left(corte);
    const QString poblacion = resto.trimmed();

    r_.CabeceraMunicipio = c[cPoblacion];
    const QString provincia = c[cProvincia];
    c[cCodigoPostal] = postal;
    c[cPoblacion] = poblacion;
    r_.NombreMunicipioBuscado = poblacion;

    locator(poblacion, r_.CodigoMunicipioBuscado, provincia, false);
    QString codigo;
    QString copia = poblacion;
    callsigns::ObtieneCodigoPoblacion(ruta_, prefijo, copia, codigo, provincia);
    if (!codigo.isEmpty()) {
        QString nombre;
        callsigns::CompruebaMunicipio(ruta_, nombre, codigo);
        c[cMunicipio] = nombre;
        c[cCodigoMunicipio] = codigo;
        r_.CabeceraMunicipio = nombre;
        r_.CodigoMunicipioAnterior = r_.CodigoMunicipioBuscado;
    } else {
        locator(r_.CabeceraMunicipio, r_.CodigoMunicipioAnterior, provincia, true);
        QString municipio = r_.CabeceraMunicipio;
        QString cod;
        callsigns::ObtieneCodigoMunicipio(ruta_, municipio, cod, provincia);
        c[cCodigoMunicipio] = cod;
    }
    reglaLocator(c, true);
}

void BusquedasEstacion::borraCampos(QStringList &c)
{
    asegura(c);
    for (int i = 0; i <= cTelefono; ++i)
        c[i].clear();
    c[cMunicipio].clear();
    c[cCodigoMunicipio].clear();
}

QString BusquedasEstacion::nombreEntrada(const QString &elegido)
{
    const qsizetype p = elegido.indexOf(QLatin1Char('('));
    return p < 0 ? QString() : elegido.left(p);
}

QString BusquedasEstacion::locatorEntrada(const QString &elegido)
{
    const QString marca = QStringLiteral("===>");
    const qsizetype p = elegido.indexOf(marca);
    return p < 0 ? QString() : elegido.mid(p + marca.size());
}

void BusquedasEstacion::eligeMunicipio(QStringList &c, const QString &elegido, const QString &codigoDme)
{
    asegura(c);
    if (elegido.isEmpty())
        return;
    const QString nombre = nombreEntrada(elegido);
    if (nombre == r_.CabeceraMunicipio)
        return;
    c[cMunicipio] = nombre;
    r_.CabeceraMunicipio = nombre;
    r_.CodigoMunicipioAnterior = locatorEntrada(elegido);
    c[cCodigoMunicipio] = codigoDme;
    reglaLocator(c);
}

void BusquedasEstacion::eligePoblacion(QStringList &c, const QString &elegido, const QString &codigoDme)
{
    asegura(c);
    if (elegido.isEmpty())
        return;
    const QString nombre = nombreEntrada(elegido);
    if (nombre == r_.NombreMunicipioBuscado)
        return;
    c[cPoblacion] = nombre;
    r_.NombreMunicipioBuscado = nombre;
    r_.CodigoMunicipioBuscado = locatorEntrada(elegido);
    if (codigoDme != QLatin1String("00000")) {
        QString municipio;
        callsigns::CompruebaMunicipio(ruta_, municipio, codigoDme);
        c[cMunicipio] = municipio;
        c[cCodigoMunicipio] = codigoDme;
        r_.CabeceraMunicipio = municipio;
        r_.CodigoMunicipioAnterior = r_.CodigoMunicipioBuscado;
    }
    reglaLocator(c);
}

} // namespace ownstation
