#include "platform/sound/OndaPcm.h"

#include <QFile>
#include <QtEndian>

namespace sonido {

namespace {

quint32 u32(const char *p) { return qFromLittleEndian<quint32>(p); }
quint16 u16(const char *p) { return qFromLittleEndian<quint16>(p); }

void pon32(QByteArray &b, quint32 v)
{
    char p[4];
    qToLittleEndian(v, p);
    b.append(p, 4);
}

void pon16(QByteArray &b, quint16 v)
{
    char p[2];
    qToLittleEndian(v, p);
    b.append(p, 2);
}

std::optional<OndaPcm> falla(QString *error, const char *texto)
{
    if (error)
        *error = QString::fromUtf8(texto);
    return std::nullopt;
}

} // namespace

qint64 OndaPcm::duracionMs() const
{
    const qint64 porSegundo = qint64(formato.muestreo) * formato.bloque();
    return porSegundo > 0 ? datos.size() * 1000 / porSegundo : 0;
}

std::optional<OndaPcm> LeeOnda(const QByteArray &bytes, QString *error)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return falla(error, "No es un fichero de sonido WAV");
    const char *p = bytes.constData();
    // A RIFF size beyond the file (a recording cut short) reads what is there.
    const qint64 fin = qMin<qint64>(bytes.size(), qint64(u32(p + 4)) + 8);
    std::optional<FormatoPcm> formato;
    std::optional<QByteArray> datos;
    qint64 pos = 12;
    while (pos + 8 <= fin) {
        const QByteArray id = bytes.mid(int(pos), 4);
        const qint64 largo = u32(p + pos + 4);
        const qint64 cuerpo = pos + 8;
        const qint64 disponible = qMin(largo, fin - cuerpo);
        if (id == "fmt ") {
            if (disponible < 16)
                return falla(error, "El formato del fichero WAV está incompleto");
            if (u16(p + cuerpo) != 1)
                return falla(error, "El fichero WAV no es PCM");
            FormatoPcm f;
            f.canales = u16(p + cuerpo + 2);
            f.muestreo = int(u32(p + cuerpo + 4));
            f.bits = u16(p + cuerpo + 14);
            if ((f.canales != 1 && f.canales != 2) || (f.bits != 8 && f.bits != 16) || f.muestreo < 1000 ||
                f.muestreo > 192000)
                return falla(error, "Formato PCM no admitido");
            formato = f;
        } else if (id == "data") {
            datos = bytes.mid(int(cuerpo), int(disponible));
        }
        pos = cuerpo + largo + (largo & 1);
    }
    if (!formato)
        return falla(error, "Falta el formato del fichero WAV");
    if (!datos)
        return falla(error, "Faltan los datos del fichero WAV");
    OndaPcm o;
    o.formato = *formato;
    o.datos = *datos;
    o.datos.truncate(o.datos.size() - o.datos.size() % o.formato.bloque());
    return o;
}

std::optional<OndaPcm> LeeFicheroOnda(const QString &fichero, QString *error)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        return falla(error, "No se puede abrir el fichero de sonido");
    return LeeOnda(f.readAll(), error);
}

QByteArray EscribeOnda(const OndaPcm &onda)
{
    const FormatoPcm &f = onda.formato;
    const quint32 datos = quint32(onda.datos.size());
    QByteArray b;
    b.reserve(int(44 + datos + 1));
    b.append("RIFF");
    pon32(b, 36 + datos + (datos & 1));
    b.append("WAVEfmt ");
    pon32(b, 16);
    pon16(b, 1);
    pon16(b, quint16(f.canales));
    pon32(b, quint32(f.muestreo));
    pon32(b, quint32(f.muestreo * f.bloque()));
    pon16(b, quint16(f.bloque()));
    pon16(b, quint16(f.bits));
    b.append("data");
    pon32(b, datos);
    b.append(onda.datos);
    if (datos & 1)
        b.append('\0');
    return b;
}

} // namespace sonido
