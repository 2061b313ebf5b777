#pragma once
// The web look-up of the station card as every window with a FichaWeb key
// runs it: the service named by the book's Control row, a callsign the
// service does not admit refused with a message, the source keys off and the
// window in its look-up state while it runs, the card filled when the page
// comes, and the window's state given back when the look-up ends, fails or
// is cancelled. What each window switches on and off around it are its hooks.

#include "stations/EstadosWeb.h"

#include <QObject>
#include <QString>

#include <functional>

namespace db { class Database; }
namespace qso { class Avisador; class VentanaEstacion; }

namespace stations {

class ConsultaWeb;
struct ContextoFicha;
struct ServidorWeb;

struct GanchosConsultaWeb {
    VentanaWeb ventana = VentanaWeb::Libro;
    // The book whose Control row names the service (null: none configured).
    std::function<db::Database *()> libro;
    // The window's keys while the look-up runs; ModoOperacion already reads
    // the look-up state.
    std::function<void()> inicio;
    // The window's keys and focus once it has ended; `estado` is the look-up
    // state that ended (the window's own when its state did not change),
    // ModoOperacion already reads the state given back.
    std::function<void(const QString &estado)> fin;
    // Where the focus goes, after `fin`, when the look-up ended because the
    // service sent its page and closed (unset: where `fin` left it). A
    // failure or a cancel leaves it where `fin` put it.
    std::function<void()> focoTrasPagina;
    // Where the focus goes when the look-up is refused before it starts.
    std::function<void()> foco;
};

class ConsultaWebVentana : public QObject {
    Q_OBJECT
public:
    // Connects the window's FichaWeb key to pulsa() and captions it with the
    // service's host ("Web" when none is configured).
    ConsultaWebVentana(qso::VentanaEstacion &v, ContextoFicha &ficha, qso::Avisador &avisos, GanchosConsultaWeb g);
    ~ConsultaWebVentana() override;

    // The click on FichaWeb: ignored while a look-up runs.
    void pulsa();
    // Cancelar during the look-up: the connection closes, nothing of it
    // arrives afterwards, and the window gets its state back.
    void cancela();
    // Cancelar that leaves the connection open (the stations window): the
    // window gets its state back now; a page that still comes fills the card
    // while box 0 holds the callsign asked for.
    void abandona();

    // From the click that started a look-up to its end or cancel.
    bool enCurso() const { return enCurso_; }
    ConsultaWeb &consulta() { return *consulta_; }

private:
    void termina(bool conPagina);
    ServidorWeb servidorConfigurado() const;

    qso::VentanaEstacion &v_;
    ContextoFicha &ficha_;
    qso::Avisador &avisos_;
    GanchosConsultaWeb g_;
    ConsultaWeb *consulta_ = nullptr;
    bool enCurso_ = false;
};

} // namespace stations
