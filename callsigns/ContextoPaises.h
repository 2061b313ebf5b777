#pragma once
// The open countries database of the current log book and its shared
// recordsets. A logging window owns one and hands it by reference to every
// routine that resolves callsigns or keeps the worked and confirmed marks.
//
// After a resolution (BuscaPaisIndicativo) `tablaDxcc` stands on the country
// row or carries the no-match flag, and `tablaRegiones` holds that country's
// districts standing on the matching one, or at its end.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>
#include <optional>

namespace callsigns {

class DialogosPaises;
class IndicePaises;

class ContextoPaises {
public:
    ContextoPaises();
    ~ContextoPaises();
    ContextoPaises(const ContextoPaises &) = delete;
    ContextoPaises &operator=(const ContextoPaises &) = delete;

    // Opens the countries database `ruta` and the table recordsets over Dxcc
    // (index ClaveDxcc) and Prefijos (index ClavePrefijo). Until the first
    // resolution `tablaDxcc` carries the no-match flag, as an empty callsign
    // leaves it. Throws db::Error.
    void abre(const QString &ruta);
    // Closes the recordsets (also `tablaRegiones`) and the database.
    void cierra();
    bool abierto() const { return basePaises.has_value(); }

    QString rutaPaises;
    std::optional<db::Database> basePaises;
    db::Recordset tablaDxcc;
    db::Recordset tablaPrefijos;
    db::Recordset tablaRegiones;
    bool tablaRegionesAbierta = false;
    QString sqlActual;
    bool paisDadoDeAlta = false;
    // The window layer's dialogs; without them an unknown callsign cannot be
    // registered and AltaPaisDesconocido answers false.
    DialogosPaises *dialogos = nullptr;

    // In-memory copy of the keys of Prefijos and Dxcc and of the district
    // patterns, for fast resolution. It follows changes made by other
    // connections by itself; code that writes Prefijos, Dxcc keys or Regiones
    // through `basePaises` calls invalidaIndice() afterwards.
    void invalidaIndice();
    // How often, at most, the copy asks the file whether another connection
    // has changed it (each ask costs a read of the file). 0: before every
    // resolution. Writes through this context and through the country dialogs
    // are seen at once in any case.
    int intervaloComprobacionMs = 100;
    // The copy, brought up to date; nullptr when the fast path cannot be used.
    IndicePaises *indice();

private:
    std::unique_ptr<IndicePaises> indice_;
    qint64 versionDatos_ = -1;
    QElapsedTimer ultimaComprobacion_;
    bool versionUsable_ = true;
};

// While it lives the country routines of `p` ask the operator nothing (no
// dialog may open inside a transaction); the dialogs come back at its end.
class SinPreguntas {
public:
    explicit SinPreguntas(ContextoPaises &p) : p_(p), d_(p.dialogos) { p_.dialogos = nullptr; }
    ~SinPreguntas() { p_.dialogos = d_; }
    SinPreguntas(const SinPreguntas &) = delete;
    SinPreguntas &operator=(const SinPreguntas &) = delete;

private:
    ContextoPaises &p_;
    DialogosPaises *d_;
};

} // namespace callsigns
