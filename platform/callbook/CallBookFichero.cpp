#include "platform/callbook/CallBookFichero.h"

#include "platform/callbook/FicheroExportado.h"
#include "platform/db/Texto.h"

#include <QFile>

namespace callbook {

QString CallBookFichero::fichero(const QString &raiz)
{
    const QString datos = buscaEntrada(raiz, QStringLiteral("data"));
    return datos.isEmpty() ? QString() : buscaEntrada(datos, QStringLiteral("Callbook.txt"));
}

void CallBookFichero::sCheckDatabaseFormat(const QByteArray &raiz, qint16 &formato, qint16 &version)
{
    const QString ruta = fichero(QFile::decodeName(raiz));
    const bool es = !ruta.isEmpty() && tieneFormato(ruta, kEtiquetaCallBook);
    formato = es ? 0 : 1;
    version = es ? 0 : 1;
}

void CallBookFichero::sGetCallInfo(const QByteArray &raiz, const QByteArray &indicativo, QByteArray &respuesta,
                                   qint16 &estado)
{
    const QString ruta = fichero(QFile::decodeName(raiz));
    std::vector<CampoExportado> campos;
    const Busqueda b = ruta.isEmpty() ? Busqueda::Ilegible
                                      : buscaIndicativo(ruta, kEtiquetaCallBook, indicativo, campos);
    if (b == Busqueda::Ilegible) {
        estado = EstadoRetirado;
        return;
    }
    if (b == Busqueda::NoEncontrado) {
        estado = EstadoNoEncontrado;
        return;
    }
    QByteArray r;
    for (const CampoExportado &c : campos) {
        if (c.codigo < 1 || c.codigo > kUltimoCampoCallBook)
            continue;
        r.append(char(c.codigo));
        for (char b : db::toCp1252(c.texto))
            if (static_cast<unsigned char>(b) >= 32)   // control bytes would open fields
                r.append(b);
    }
    r.truncate(respuesta.size());
    for (qsizetype i = 0; i < respuesta.size(); ++i)
        respuesta[i] = i < r.size() ? r[i] : '\0';
    estado = EstadoEncontrado;
}

} // namespace callbook
