#pragma once
// dBase III and IV tables (.dbf, with their .dbt memo files) read whole into
// memory, the way the log imports use them: every field of every live record,
// in file order.
//
// Versions 0x03 and 0x83 (memos in 512-byte blocks ended by 0x1A) and 0x04
// and 0x8B (memo blocks headed FF FF 08 00 and their length, block size from
// the .dbt header). Types C, N, F, D, L and M. Blank fields read as Null,
// numbers as numbers, dates as QDate, logicals as bool, texts and memos
// decoded in the code page of the header's byte 29.
//
// Every offset and length is checked while opening: a damaged file throws
// ErrorDbase with one Spanish message and no half-read table is ever handed on.
// A single value that cannot be read (a date that is no date, a number with
// letters in it, an unknown logical letter, a memo pointer that leads nowhere)
// does not spoil the table: it reads as Null, like a blank one, and is listed
// in ilegibles().

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>
#include <vector>

namespace dbase {

class ErrorDbase : public std::runtime_error {
public:
    explicit ErrorDbase(const QString &mensaje) : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
    const QString &mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

struct CampoDbase {
    QString nombre;
    char tipo = 'C';        // 'C', 'N', 'F', 'D', 'L' or 'M'
    int longitud = 0;
    int decimales = 0;
    int desplazamiento = 0; // from the start of the record, after the deletion flag
};

// Where a value that could not be read stands.
struct ValorIlegible {
    int registro = 0; // the record's number in the file, from 1; deleted records count
    int campo = 0;    // position of the field
};

class TablaDbase {
public:
    // Reads `ruta` and, when the table has memo fields, the .dbt beside it
    // (any letter case). Throws ErrorDbase.
    static TablaDbase abre(const QString &ruta);
    // Reads a table from its bytes; `memos` is the .dbt content (may be empty
    // when no memo field points into it; `hayFicheroMemos` tells an empty
    // .dbt from a missing one). Throws ErrorDbase.
    static TablaDbase lee(const QByteArray &dbf, const QByteArray &memos = {}, bool hayFicheroMemos = false);

    int version() const { return version_; }
    const char *paginaCodigos() const { return paginaCodigos_; }
    const std::vector<CampoDbase> &campos() const { return campos_; }
    QStringList nombres() const;
    // Position of the field named `nombre` (exact case), -1 when absent.
    int posicion(const QString &nombre) const;
    // Live (not deleted) records.
    int numeroRegistros() const { return int(registros_.size()); }
    const QVariantList &registro(int i) const { return registros_.at(size_t(i)); }
    // The values read as Null because they could not be read, in file order.
    const std::vector<ValorIlegible> &ilegibles() const { return ilegibles_; }

private:
    int version_ = 0;
    const char *paginaCodigos_ = "IBM850";
    std::vector<CampoDbase> campos_;
    std::vector<QVariantList> registros_;
    std::vector<ValorIlegible> ilegibles_;
};

// The code page of a header's language byte: 0x01 IBM437, 0x02 IBM850,
// 0x03 and 0x57 windows-1252; IBM850 for 0 and any other value.
const char *paginaDeCodigo(quint8 idioma);

} // namespace dbase
