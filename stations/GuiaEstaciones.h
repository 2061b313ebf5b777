#pragma once
// The stations guide Estacion.Mdb as the windows use it: the open table
// `TablaEstaciones` whose current row, or pending new row, is the card
// buffer; the look-up chain that finds a card or makes one from the callbook
// discs; and the fills of the buffer from one source. Nothing here stores a
// card except grabaFicha(), the QSO writers' entry point.
//
// A logging window, the own-station window and the stations window each own
// one and share the session's OrigenDatosEstacion and result record.

#include "qso/GuiaEstaciones.h"
#include "stations/TextosFicha.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace shell { struct Sesion; }

namespace stations {

class ConsultasCd;

class GuiaEstaciones : public qso::GuiaEstaciones {
public:
    GuiaEstaciones(shell::Sesion &sesion, ConsultasCd &cd);
    ~GuiaEstaciones() override;

    // Opens `ruta` (by default the session's Estacion.Mdb) with the table on
    // index ClaveIndicativo. Throws db::Error.
    void abre(const QString &ruta = QString());
    void cierra();
    bool abierta() const { return base_.has_value(); }

    db::Database &baseEstaciones() override;   // BaseEstaciones
    db::Recordset &tabla() { return tabla_; }  // TablaEstaciones

    // The look-up chain: the guide, then the HamCall disc, then the CallBook
    // disc, for the base call of `indicativo`. Leaves a found card in edit
    // (source 1) or a pending new card (source 0, 2 or 3).
    void BuscaOCreaEstacion(const QString &indicativo);
    // The same chain; true when the guide held the card.
    bool ExisteEstacion(const QString &indicativo);
    // A new pending card from one disc, for callers that store it themselves.
    bool AltaEstacionCallBook(const QString &indicativo);
    bool AltaEstacionHamCall(const QString &indicativo);
    // The buffer as the caller holds it, emptied and filled from one disc.
    bool RellenaEstacionHamCall(const QString &indicativo);
    bool RellenaEstacionCallBook(const QString &indicativo);
    // The buffer emptied and filled from a page of the web service asked for
    // `indicativoWeb`; sets source 4.
    bool CargaEstacionQrz(const QString &pagina, const QString &indicativoWeb);

    // ---- the card buffer
    // Drops a pending change and begins a blank new card.
    void nuevaFicha();
    // Seeks the base call (no designator) and puts a found card in edit.
    bool buscaFicha(const QString &indicativoBase);
    int numeroCampos() const;
    // Text of field n of the buffer; "" for Null or when there is no card.
    QString campo(int n) const;
    // Writes field n of the buffer as its box would take it: printable
    // characters only (caracteres::SoloImprimible; a memo keeps its line
    // breaks), cut to the field's declared size.
    void ponCampo(int n, const QString &valor);

    // Adds or updates the card of cajas[0] from the 13 station boxes.
    void grabaFicha(const QStringList &cajas) override;

    // Country name of a callsign, "" when none matches. By default the
    // session's countries database; tests set their own.
    std::function<QString(const QString &)> paisDeIndicativo;

private:
    void aseguraEdicion();
    void vaciaFicha();
    void rellenaDesdeResultado(bool soloNoVacios, const QString &locator);

    shell::Sesion &sesion_;
    ConsultasCd &cd_;
    std::optional<db::Database> base_;
    db::Recordset tabla_;
};

} // namespace stations
