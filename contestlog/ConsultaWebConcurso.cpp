#include "contestlog/ConsultaWebConcurso.h"

#include "contestlog/FLogConcurso.h"

#include "qso/ContextoRegistro.h"
#include "qso/ControlesRegistro.h"
#include "stations/ConsultaWebVentana.h"

#include "platform/ui/CampoTexto.h"

#include <QPushButton>

#include <array>
#include <memory>

namespace contestlog {

stations::ConsultaWebVentana *ConectaConsultaWebConcurso(FLogConcurso &v, stations::ContextoFicha &ficha,
                                                         qso::Avisador &avisos)
{
    // The shared routine reads the shared state: this window's goes there
    // first (this connection runs before the look-up's own).
    QObject::connect(v.fichaWeb(), &QPushButton::clicked, &v, [&v] { v.ModoOperacion = v.ModoOperacionConcurso; });

    auto botones = [&v] {
        return std::array<QPushButton *, 4>{v.boton(FLogConcurso::Libro), v.boton(FLogConcurso::Aceptar),
                                            v.boton(FLogConcurso::Cancelar), v.controles().mapas};
    };
    auto guardados = std::make_shared<std::array<bool, 4>>();
    auto rsRecibido = [&v] {
        if (ui::CampoTexto *c = v.celdaActual(QStringLiteral("RsRecibido")))
            c->setFocus();
    };

    stations::GanchosConsultaWeb web;
    web.ventana = stations::VentanaWeb::Concurso;
    web.libro = [&v]() -> db::Database * {
        qso::ContextoRegistro &c = v.contexto();
        return c.baseLibro ? &*c.baseLibro : nullptr;
    };
    web.inicio = [&v, botones, guardados, rsRecibido] {
        v.ModoOperacionConcurso = v.ModoOperacion;
        const auto b = botones();
        for (size_t i = 0; i < b.size(); ++i)
            (*guardados)[i] = b[i]->isEnabled();
        for (QPushButton *x : {b[0], b[1], b[3]})
            x->setEnabled(false);
        b[2]->setEnabled(true);
        rsRecibido();
    };
    web.fin = [&v, botones, guardados, rsRecibido](const QString &) {
        v.ModoOperacionConcurso = v.ModoOperacion;
        const auto b = botones();
        for (size_t i = 0; i < b.size(); ++i)
            b[i]->setEnabled((*guardados)[i]);
        rsRecibido();
    };
    web.foco = rsRecibido;
    // The page came: back to the line's callsign, whose Enter goes on with
    // the card just filled. A failure or a cancel stays at the report.
    web.focoTrasPagina = [&v] {
        if (ui::CampoTexto *c = v.celdaActual(QStringLiteral("Indicativo")))
            c->setFocus();
    };
    return new stations::ConsultaWebVentana(v, ficha, avisos, std::move(web));
}

} // namespace contestlog
