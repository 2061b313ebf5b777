#pragma once
// The multiplier engine: how many multipliers one contest QSO adds and which
// references (country, zone, prefix or suffix, district, province, other
// reference) it is the first to bring, against the QSOs logged before it.
// The contest's named flags choose the kinds and their per-band, per-day and
// per-mode forms; the rules of named outside contests run in the same pass.

#include "scoring/QsosConcurso.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace scoring {

struct EntornoPuntuacion;
struct RegistroPuntuacion;

// The keys the earlier QSOs carry for the kinds whose test is an exact text
// (band, day and mode alone; country; CQ zone; prefix; district), each in its
// plain, per-band, per-day and per-mode forms: the re-score adds each QSO
// once as it becomes an earlier one, and each test is one look-up instead of
// a scan over every earlier QSO. A QSO marked duplicate adds nothing, as the
// scans pass it over.
class IndiceAnteriores {
public:
    explicit IndiceAnteriores(EntornoPuntuacion &e);

    // Adds the next earlier QSO, as it is stored now (the re-score adds a
    // QSO after writing its reports back).
    void anade(const QsoConcurso &q);
    // How many QSOs were added: the index stands for the first cuantos() of
    // the span the engine receives.
    size_t cuantos() const { return cuantos_; }

    enum Tipo : quint8 { Todos, Pais, ZonaRs, Prefijo, Distrito };
    enum Forma : quint8 { Banda = 1, Dia = 2, Modo = 4 };
    // Whether an earlier QSO carries `valor` for `tipo` in `forma`, with the
    // band, day (Julian day) and mode of the QSO being scored.
    bool hay(Tipo tipo, quint8 forma, const QString &valor, const QString &banda, qint64 dia,
             const QString &modo) const;
    // Whether this index holds `tipo` (the contest counts that kind).
    bool cubre(Tipo tipo) const { return (tipos_ & (1u << tipo)) != 0; }
    quint64 generacion() const { return generacion_; }

    // A key with its texts numbered: kind, form and value; band and mode;
    // day.
    struct Clave {
        quint64 tipoValor = 0, bandaModo = 0;
        qint64 dia = 0;
        bool operator==(const Clave &) const = default;
        friend size_t qHash(const Clave &c, size_t semilla = 0)
        {
            return qHashMulti(semilla, c.tipoValor, c.bandaModo, c.dia);
        }
    };

private:
    // The number of a text, given one when new; numeroDe gives 0 for a
    // text never numbered.
    quint32 numero(const QString &texto);
    quint32 numeroDe(const QString &texto) const { return numeros_.value(texto, 0); }
    static Clave clave(quint8 tipo, quint8 forma, quint32 valor, quint32 banda, quint32 modo, qint64 dia);

    EntornoPuntuacion &e_;
    QHash<QString, quint32> numeros_;
    QSet<Clave> claves_;
    size_t cuantos_ = 0;
    unsigned tipos_ = 0;
    quint64 generacion_ = 0;
};

struct OpcionesMultiplicador {
    // The half-hour rule of one contest tells an out-of-hours QSO with a
    // message; a re-score tells nothing.
    bool avisar = true;
    // The earlier QSOs' keys, when the caller keeps them (the re-score):
    // the tests it covers look them up; the rest scan the span.
    const IndiceAnteriores *indice = nullptr;
};

// Writes Multiplicador ("" for none), the marks and, for zone contests, the
// reports and Waz into `r`. The caller clears the marks first.
void CalculaMultiplicador(EntornoPuntuacion &e, RegistroPuntuacion &r, QsosAnteriores anteriores,
                          OpcionesMultiplicador opciones = {});

// The letters of a call the suffix options pick: the area digit, the first
// three letters after the prefix, the last character.
void ObtieneLetrasIndicativo(EntornoPuntuacion &e, const QString &indicativo, QString &letras, const QString &barra);

} // namespace scoring
