/*
 * Turns the raw bytes of a dBase table and its memo file into rows of QVariant. TablaDbase::abre
 * loads both files and hands their bytes to TablaDbase::lee, which lets a short-lived Lector fill
 * the members of a new table through references. The order inside Lector matters: the version and
 * code page come first, then the field descriptors, then the checks on lengths that depend on
 * them, and only then the records. Structural damage throws and discards the table, while a bad
 * single value becomes Null and is noted.
 */
#include "platform/dbase/TablaDbase.h"

#include "platform/db/Error.h"
#include "platform/db/Texto.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace dbase {

namespace {

constexpr int kCabecera = 32;
constexpr int kDescriptor = 32;
constexpr int kBloqueDbase3 = 512;
// Far beyond any real log: a header that claims more is damaged.
constexpr qint64 kMaxMemo = 16 * 1024 * 1024;

// No bounds check here: callers must know that i + 1 is inside the array. Each byte goes through
// quint8 because a signed char would spread its sign bit over the high byte. Bytes 00 02 give 512.
quint16 le16(const QByteArray &b, qsizetype i)
{
    return quint16(quint8(b[i])) | quint16(quint8(b[i + 1])) << 8;
}

quint32 le32(const QByteArray &b, qsizetype i)
{
    return quint32(le16(b, i)) | quint32(le16(b, i + 2)) << 16;
}

[[noreturn]] void falla(const QString &texto)
{
    throw ErrorDbase(texto);
}

QByteArray leeFichero(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        falla(QStringLiteral("No se puede abrir el fichero %1: %2").arg(QDir::toNativeSeparators(ruta), f.errorString()));
    return f.readAll();
}

// The .dbt beside the table, whatever the case of its name and extension.
QString ficheroMemos(const QString &rutaDbf)
{
    // completeBaseName cuts only at the last dot, so LOG.2024.DBF pairs with log.2024.dbt. The
    // folder is listed and compared because a case-sensitive file system would not find a name
    // built by hand. The first match wins.
    const QFileInfo fi(rutaDbf);
    const QString base = fi.completeBaseName();
    const QDir dir = fi.dir();
    for (const QString &n : dir.entryList(QDir::Files | QDir::Hidden))
        if (QFileInfo(n).completeBaseName().compare(base, Qt::CaseInsensitive) == 0 &&
            QFileInfo(n).suffix().compare(QLatin1String("dbt"), Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return {};
}

// Works for one call of lee(). It keeps references to the input bytes and to the caller's output,
// so both must outlive it.
class Lector {
public:
    Lector(const QByteArray &dbf, const QByteArray &memos, bool hayFicheroMemos, std::vector<CampoDbase> &campos,
           std::vector<QVariantList> &registros, std::vector<ValorIlegible> &ilegibles, int &version,
           const char *&pagina)
        : dbf_(dbf), memos_(memos), campos_(campos), registros_(registros), ilegibles_(ilegibles),
          version_(version), pagina_(pagina), hayFicheroMemos_(hayFicheroMemos || !memos.isEmpty())
    {
    }

    void lee()
    {
        // 32 bytes of fixed header plus at least the end mark. This makes every fixed offset read
        // below valid.
        if (dbf_.size() < kCabecera + 1)
            falla(QStringLiteral("El fichero es demasiado corto para ser una tabla DBase."));
        version_ = quint8(dbf_[0]);
        switch (version_) {
        case 0x03: case 0x83: memoIV_ = false; break;
        case 0x04: case 0x8B: memoIV_ = true; break;
        default:
            falla(QStringLiteral("El fichero no es una tabla DBase III ni DBase IV (versión %1).")
                      .arg(version_, 2, 16, QLatin1Char('0')));
        }
        const quint32 registros = le32(dbf_, 4);
        const int largoCabecera = le16(dbf_, 8);
        const int largoRegistro = le16(dbf_, 10);
        // Must be set before leeCampos, which decodes the field names with it.
        pagina_ = paginaDeCodigo(quint8(dbf_[29]));

        // Keeps the header inside the file, so leeCampos can index up to largoCabecera without
        // looking at the file size again.
        if (largoCabecera < kCabecera + 1 || largoCabecera > dbf_.size())
            falla(QStringLiteral("La cabecera de la tabla DBase está dañada (longitud %1).").arg(largoCabecera));
        leeCampos(largoCabecera);
        // Starts at 1 for the deletion flag: fields of 6 and 8 bytes make a record of 15. The
        // match guarantees that each field lies inside its record. As leeCampos refuses empty
        // fields and empty tables, the length is also at least 2 and can be a divisor below.
        int suma = 1;
        for (const CampoDbase &c : campos_)
            suma += c.longitud;
        if (largoRegistro != suma)
            falla(QStringLiteral("La longitud de registro de la tabla DBase (%1) no coincide con sus campos (%2).")
                      .arg(largoRegistro)
                      .arg(suma));
        const qint64 datos = dbf_.size() - largoCabecera;
        // Multiplied in 64 bits, since a damaged count times the length can exceed 32. It also
        // keeps the reserve below in proportion to the real file. Bytes left over after the last
        // record are accepted.
        if (qint64(registros) * largoRegistro > datos)
            falla(QStringLiteral("La tabla DBase está truncada: anuncia %1 registros y solo caben %2.")
                      .arg(registros)
                      .arg(datos / largoRegistro));
        // Relies on leeCampos having set hayMemos_. The block size is in bytes 20 and 21, hence
        // the minimum of 22; a size of 0 falls back to 512. An empty memo file passes here and
        // fails in memo() only if a live record points into it.
        if (memoIV_ && hayMemos_ && !memos_.isEmpty()) {
            if (memos_.size() < 22)
                falla(QStringLiteral("El fichero de memos (.dbt) está dañado."));
            bloque_ = le16(memos_, 20);
            if (bloque_ == 0)
                bloque_ = kBloqueDbase3;
        }
        registros_.reserve(registros);
        for (quint32 r = 0; r < registros; ++r) {
            const qsizetype inicio = largoCabecera + qsizetype(r) * largoRegistro;
            const char marca = dbf_[inicio];
            // Skipped records still advance r, so r + 1 is the number in the file: with record 2
            // deleted, record 3 becomes row 1 but is reported as 3.
            if (marca == '*')
                continue;
            // An end-of-file mark stops the reading even if the header announced more records.
            if (marca == 0x1A)
                break;
            if (marca != ' ')
                falla(QStringLiteral("El registro %1 de la tabla DBase está dañado.").arg(r + 1));
            QVariantList fila;
            fila.reserve(qsizetype(campos_.size()));
            for (size_t i = 0; i < campos_.size(); ++i) {
                const CampoDbase &c = campos_[i];
                fila.append(valor(c, dbf_.mid(inicio + 1 + c.desplazamiento, c.longitud), {int(r + 1), int(i)}));
            }
            registros_.push_back(std::move(fila));
        }
    }

private:
    void leeCampos(int largoCabecera)
    {
        int desplazamiento = 0;
        qsizetype i = kCabecera;
        // The end mark is tested before the room for a whole descriptor, because it is a single
        // byte and may be the last of the header.
        for (;; i += kDescriptor) {
            if (i >= largoCabecera)
                falla(QStringLiteral("La cabecera de la tabla DBase no tiene su marca de fin."));
            if (dbf_[i] == '\r')
                break;
            if (i + kDescriptor > largoCabecera)
                falla(QStringLiteral("La cabecera de la tabla DBase está dañada (descriptor de campo incompleto)."));
            CampoDbase c;
            // The name ends at its first NUL; whatever follows within the 11 bytes is not part of
            // it.
            QByteArray nombre = dbf_.mid(i, 11);
            const qsizetype cero = nombre.indexOf('\0');
            if (cero >= 0)
                nombre.truncate(cero);
            c.nombre = db::decode(nombre, pagina_).trimmed();
            c.tipo = dbf_[i + 11];
            c.longitud = quint8(dbf_[i + 16]);
            c.decimales = quint8(dbf_[i + 17]);
            c.desplazamiento = desplazamiento;
            if (c.nombre.isEmpty())
                falla(QStringLiteral("La tabla DBase tiene un campo sin nombre."));
            switch (c.tipo) {
            case 'C': case 'N': case 'F': break;
            // valor and memo count on these fixed widths.
            case 'D': if (c.longitud != 8) falla(campoDanado(c)); break;
            case 'L': if (c.longitud != 1) falla(campoDanado(c)); break;
            case 'M': if (c.longitud != 10) falla(campoDanado(c)); hayMemos_ = true; break;
            default:
                falla(QStringLiteral("El campo %1 de la tabla DBase es de un tipo que no se puede importar (%2).")
                          .arg(c.nombre, QString::fromLatin1(QByteArray(1, c.tipo).toHex())));
            }
            if (c.longitud == 0)
                falla(campoDanado(c));
            desplazamiento += c.longitud;
            campos_.push_back(c);
        }
        if (campos_.empty())
            falla(QStringLiteral("La tabla DBase no tiene campos."));
    }

    static QString campoDanado(const CampoDbase &c)
    {
        return QStringLiteral("El campo %1 de la tabla DBase está dañado (tipo %2, longitud %3).")
            .arg(c.nombre, QString::fromLatin1(QByteArray(1, c.tipo)))
            .arg(c.longitud);
    }

    // A value that cannot be read is taken as a blank one, and noted.
    QVariant ilegible(const ValorIlegible &donde) const
    {
        // Allowed in a const method because the member is a reference: the list it refers to can
        // still change.
        ilegibles_.push_back(donde);
        return {};
    }

    QVariant valor(const CampoDbase &c, const QByteArray &crudo, const ValorIlegible &donde) const
    {
        switch (c.tipo) {
        case 'C': {
            // Only trailing blanks and NULs go; leading spaces belong to the text.
            qsizetype n = crudo.size();
            while (n > 0 && (crudo[n - 1] == ' ' || crudo[n - 1] == '\0'))
                --n;
            if (n == 0)
                return {};
            return db::decode(crudo.left(n), pagina_);
        }
        case 'N':
        case 'F': {
            // Asterisks at either end are dropped, so a field full of them reads as blank and is
            // not noted as unreadable.
            QByteArray t = crudo.trimmed();
            while (t.startsWith('*'))
                t.remove(0, 1);
            while (t.endsWith('*'))
                t.chop(1);
            if (t.isEmpty())
                return {};
            bool ok = false;
            // Whole numbers stay as 64-bit integers, exact where a double would round. Something
            // like 12.5, or too large for 64 bits, falls through to double. Type F goes straight
            // to double.
            if (c.tipo == 'N') {
                const qlonglong n = t.toLongLong(&ok);
                if (ok)
                    return n;
            }
            // Accepts a decimal comma: 12,5 reads as 12.5.
            t.replace(',', '.');
            const double d = t.toDouble(&ok);
            if (!ok)
                return ilegible(donde);
            return d;
        }
        case 'D': {
            // Spaces and zeros in any mixture, such as 00000000, count as no date rather than a
            // bad one.
            bool blanco = true;
            for (char ch : crudo)
                if (ch != ' ' && ch != '0')
                    blanco = false;
            if (blanco)
                return {};
            const QDate d = QDate::fromString(QString::fromLatin1(crudo), QStringLiteral("yyyyMMdd"));
            if (!d.isValid())
                return ilegible(donde);
            return d;
        }
        case 'L': {
            const char ch = crudo[0];
            if (ch == 'T' || ch == 't' || ch == 'Y' || ch == 'y')
                return true;
            if (ch == 'F' || ch == 'f' || ch == 'N' || ch == 'n')
                return false;
            if (ch == '?' || ch == ' ')
                return {};
            return ilegible(donde);
        }
        case 'M':
            return memo(crudo, donde);
        }
        return {};
    }

    QVariant memo(const QByteArray &crudo, const ValorIlegible &donde) const
    {
        const QByteArray t = crudo.trimmed();
        bool ok = true;
        // Looks at the raw bytes because trimmed() does not remove NULs, and a pointer full of
        // them is also blank.
        bool blanco = true;
        for (char ch : crudo)
            if (ch != ' ' && ch != '\0')
                blanco = false;
        if (blanco)
            return {};
        const qlonglong bloque = t.toLongLong(&ok);
        if (!ok || bloque < 0)
            return ilegible(donde);
        if (bloque == 0)
            return {};
        // This stops the whole table instead of noting one value, but only when a live record
        // really points to a memo.
        if (memos_.isEmpty())
            falla(hayFicheroMemos_ ? QStringLiteral("El fichero de memos (.dbt) de la tabla DBase está vacío.")
                                   : QStringLiteral("Falta el fichero de memos (.dbt) de la tabla DBase."));
        QByteArray texto;
        if (!memoIV_) {
            // Block 1 starts at byte 512. A pointer has at most ten digits, so the product fits
            // easily in 64 bits.
            const qint64 inicio = bloque * kBloqueDbase3;
            if (inicio >= memos_.size())
                return ilegible(donde);
            // The search is not limited to one block, so long memos run on into the next; without
            // a terminator the text goes to the end of the file.
            const qsizetype fin = memos_.indexOf('\x1A', qsizetype(inicio));
            texto = memos_.mid(qsizetype(inicio), (fin < 0 ? memos_.size() : fin) - qsizetype(inicio));
        } else {
            // The size is tested first so that the two mark bytes can be indexed. With 64-byte
            // blocks, block 2 starts at 128 and needs a file of at least 136 bytes.
            const qint64 inicio = bloque * bloque_;
            if (inicio + 8 > memos_.size() || quint8(memos_[qsizetype(inicio)]) != 0xFF ||
                quint8(memos_[qsizetype(inicio) + 1]) != 0xFF)
                return ilegible(donde);
            // The stored length includes the 8 bytes of the block header: 13 means 5 bytes of
            // text. Less than 8 would make the subtraction below go negative.
            const quint32 largo = le32(memos_, qsizetype(inicio) + 4);
            if (largo < 8 || largo > kMaxMemo || inicio + largo > memos_.size())
                return ilegible(donde);
            texto = memos_.mid(qsizetype(inicio) + 8, qsizetype(largo) - 8);
            const qsizetype fin = texto.indexOf('\x1F');
            if (fin >= 0)
                texto.truncate(fin);
        }
        if (texto.isEmpty())
            return {};
        return db::decode(texto, pagina_);
    }

    const QByteArray &dbf_;
    const QByteArray &memos_;
    std::vector<CampoDbase> &campos_;
    std::vector<QVariantList> &registros_;
    std::vector<ValorIlegible> &ilegibles_;
    int &version_;
    const char *&pagina_;
    bool memoIV_ = false;
    bool hayMemos_ = false;
    // Used for dBase IV only; dBase III memos go by the constant.
    qint64 bloque_ = kBloqueDbase3;
    bool hayFicheroMemos_ = false;
};

} // namespace

const char *paginaDeCodigo(quint8 idioma)
{
    switch (idioma) {
    case 0x01: return "IBM437";
    case 0x03:
    case 0x57: return "windows-1252";
    default: return "IBM850";
    }
}

TablaDbase TablaDbase::lee(const QByteArray &dbf, const QByteArray &memos, bool hayFicheroMemos)
{
    TablaDbase t;
    try {
        Lector(dbf, memos, hayFicheroMemos, t.campos_, t.registros_, t.ilegibles_, t.version_, t.paginaCodigos_).lee();
    } catch (const db::Error &e) {
        // Callers need to catch only ErrorDbase. Those thrown by falla are not db::Error and pass
        // through unchanged.
        throw ErrorDbase(e.message());
    }
    return t;
}

TablaDbase TablaDbase::abre(const QString &ruta)
{
    const QByteArray dbf = leeFichero(ruta);
    QByteArray memos;
    const QString dbt = ficheroMemos(ruta);
    if (!dbt.isEmpty())
        memos = leeFichero(dbt);
    // The flag comes from the path found, not from the content, so a .dbt of 0 bytes is reported
    // as empty and not as missing.
    return lee(dbf, memos, !dbt.isEmpty());
}

QStringList TablaDbase::nombres() const
{
    QStringList n;
    for (const CampoDbase &c : campos_)
        n << c.nombre;
    return n;
}

int TablaDbase::posicion(const QString &nombre) const
{
    // With repeated names the first field wins.
    for (size_t i = 0; i < campos_.size(); ++i)
        if (campos_[i].nombre == nombre)
            return int(i);
    return -1;
}

} // namespace dbase
