#include "stations/PaginaWeb.h"

#include "shell/Sesion.h"

namespace stations {

namespace {

// VB's InStr: 1-based start and result, 0 when not found.
int enPosicion(const QString &pagina, int desde, const QString &buscado)
{
    if (desde < 1)
        return 0;
    const qsizetype i = pagina.indexOf(buscado, desde - 1, Qt::CaseSensitive);
    return i < 0 ? 0 : (i + 1 > kPosicionMaximaPagina ? -1 : int(i + 1));
}

QChar caracter(const QString &pagina, int posicion)
{
    return posicion >= 1 && posicion <= pagina.size() ? pagina.at(posicion - 1) : QChar();
}

// A value of the page as it may fill a box: the C0 and C1 controls and DEL
// dropped (the page comes from the network, any byte may stand in it).
QString sinControles(const QString &valor)
{
    QString r;
    r.reserve(valor.size());
    for (const QChar c : valor)
        if (c.unicode() >= 0x20 && !(c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            r += c;
    return r;
}

} // namespace

bool BuscaEtiquetaHtml(const QString &pagina, int &posicion, int &inicio, const QString &etiqueta)
{
    auto falla = [&] {
        posicion = 0;
        return false;
    };
    posicion = enPosicion(pagina, posicion, etiqueta);
    if (posicion <= 0)
        return falla();
    do {
        const int cierre = enPosicion(pagina, posicion, QStringLiteral(">"));
        if (cierre <= 0 || cierre + 1 > kPosicionMaximaPagina)
            return falla();
        posicion = cierre + 1;
    } while (caracter(pagina, posicion) == QLatin1Char('<'));
    inicio = posicion;
    posicion = enPosicion(pagina, inicio, QStringLiteral("<"));
    if (posicion <= 0)
        return falla();
    return true;
}

bool AnalizaPaginaCallbook(const QString &pagina, shell::ResultadoBusqueda &r, QString &locator)
{
    r.ResultadoOperador.clear();
    r.ResultadoDireccion.clear();
    r.ResultadoPoblacion.clear();
    r.ResultadoProvincia.clear();
    r.ResultadoCodigoPostal.clear();
    locator.clear();
    if (pagina.contains(kPaginaNoEncontrado, Qt::CaseSensitive))
        return false;

    int posicion = 1;
    int inicio = 0;
    bool hallado = false;
    auto valor = [&](const QString &etiqueta, QString &destino) {
        if (!BuscaEtiquetaHtml(pagina, posicion, inicio, etiqueta))
            return false;
        destino = sinControles(pagina.mid(inicio - 1, posicion - inicio));
        hallado = true;
        return true;
    };
    valor(QStringLiteral("Name<"), r.ResultadoOperador);
    valor(QStringLiteral("Addr1<"), r.ResultadoDireccion);
    if (valor(QStringLiteral("Addr2<"), r.ResultadoCodigoPostal))
        r.ResultadoCodigoPostal = r.ResultadoCodigoPostal.trimmed();
    if (valor(QStringLiteral("Grid<"), locator))
        locator = locator.toUpper();

    QString &cp = r.ResultadoCodigoPostal;
    if (cp.endsWith(QLatin1Char(',')))
        cp.chop(1);
    const qsizetype abre = cp.indexOf(QLatin1Char('('));
    const qsizetype cierra = cp.indexOf(QLatin1Char(')'));
    if (abre >= 0 && cierra > abre) {
        r.ResultadoProvincia = cp.mid(abre + 1, cierra - abre - 1);
        cp = cp.left(abre) + cp.mid(cierra + 2);
    }
    return hallado;
}

} // namespace stations
