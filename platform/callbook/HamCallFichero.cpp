#include "platform/callbook/HamCallFichero.h"

#include "platform/callbook/FicheroExportado.h"
#include "platform/db/Texto.h"

#include <QFile>

namespace callbook {

QString HamCallFichero::fichero(const QString &carpeta)
{
    return buscaEntrada(carpeta, QStringLiteral("Hamcall.txt"));
}

QByteArray textoHamCall(const QString &texto)
{
    QString plano;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            plano.append(c);
    QByteArray r;
    for (char b : db::toCp1252(plano)) {
        const auto u = static_cast<unsigned char>(b);
        if (u < 32)
            continue;
        r.append(u > kUltimoTextoHamCall ? '?' : b);
    }
    return r;
}

qint16 HamCallFichero::LookupCallSign(const QByteArray &carpeta, const QByteArray &indicativo, qint16 longitud,
                                      QByteArray &respuesta)
{
    const QString ruta = fichero(QFile::decodeName(carpeta));
    std::vector<CampoExportado> campos;
    if (ruta.isEmpty() || buscaIndicativo(ruta, kEtiquetaHamCall, indicativo, campos) != Busqueda::Encontrado)
        return -1;
    QByteArray r;
    for (const CampoExportado &c : campos) {
        if (c.codigo <= kUltimoTextoHamCall || c.codigo > 255)
            continue;
        r.append(char(static_cast<unsigned char>(c.codigo)));
        r.append(textoHamCall(c.texto));
    }
    r.truncate(qMin<qsizetype>(qMax<qsizetype>(longitud, 0), respuesta.size()));
    for (qsizetype i = 0; i < r.size(); ++i)
        respuesta[i] = r[i];
    return 0;
}

} // namespace callbook
