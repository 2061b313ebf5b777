#include "stations/ConsultaWebVentana.h"

#include "stations/ConsultaWeb.h"
#include "stations/FichaVentana.h"
#include "stations/TextosFicha.h"

#include "qso/Avisador.h"
#include "qso/VentanaEstacion.h"

#include "platform/db/Error.h"

#include <QPushButton>

namespace stations {

ConsultaWebVentana::ConsultaWebVentana(qso::VentanaEstacion &v, ContextoFicha &ficha, qso::Avisador &avisos,
                                       GanchosConsultaWeb g)
    : QObject(&v), v_(v), ficha_(ficha), avisos_(avisos), g_(std::move(g))
{
    consulta_ = new ConsultaWeb(this);
    // The key reads the service's host, or "Web" when none is configured.
    const ServidorWeb servidor = servidorConfigurado();
    v_.fichaWeb()->setText(servidor.valido() ? servidor.host : QStringLiteral("Web"));
    connect(v_.fichaWeb(), &QPushButton::clicked, this, &ConsultaWebVentana::pulsa);
    connect(consulta_, &ConsultaWeb::terminada, this, [this](const QString &indicativo, const QString &pagina) {
        // A page without data for the callsign leaves the card as it was,
        // silently. The walk over the station boxes moves CampoActual; the
        // focus goes back to the box the operator was in.
        const int campo = v_.CampoActual;
        CargaConsultaWeb(v_, ficha_, indicativo, pagina);
        v_.CampoActual = campo;
        termina(true);
    });
    connect(consulta_, &ConsultaWeb::fallida, this, [this] { termina(false); });
}

ConsultaWebVentana::~ConsultaWebVentana() = default;

// A book that cannot be read names no service.
ServidorWeb ConsultaWebVentana::servidorConfigurado() const
{
    QString ajuste;
    try {
        if (db::Database *libro = g_.libro ? g_.libro() : nullptr)
            ajuste = LeeServidorConsultaWeb(*libro);
    } catch (const db::Error &) {
        ajuste.clear();
    }
    return ServidorWeb::desdeTexto(ajuste);
}

void ConsultaWebVentana::pulsa()
{
    if (consulta_->ocupada())
        return;   // the previous look-up has not ended
    const ServidorWeb servidor = servidorConfigurado();
    const QString indicativo = v_.text2(CampoIndicativo)->text();
    QString problema;
    if (!servidor.valido())
        problema = QStringLiteral("No hay configurado ningún servicio web de consulta de indicativos.");
    else if (!IndicativoValidoWeb(indicativo))
        problema = QStringLiteral("El indicativo \"%1\" contiene caracteres que la consulta web no admite.").arg(indicativo);
    if (!problema.isEmpty()) {
        avisos_.mensaje(problema, QStringLiteral("ADVERTENCIA"), ui::Icono::Advertencia);
        if (g_.foco)
            g_.foco();
        return;
    }

    enCurso_ = true;
    ActivaBotonesBusqueda(v_, false);
    v_.ModoOperacion = EstadoConsultaWeb(g_.ventana, v_.ModoOperacion);
    if (g_.inicio)
        g_.inicio();
    consulta_->inicia(servidor, indicativo);
}

void ConsultaWebVentana::cancela()
{
    consulta_->cancela();
    termina(false);
}

void ConsultaWebVentana::abandona()
{
    termina(false);
}

// The end of a look-up, whether the page came, the connection failed or the
// operator cancelled: the window as it was before the click.
void ConsultaWebVentana::termina(bool conPagina)
{
    if (!enCurso_)
        return;
    enCurso_ = false;
    const QString estado = v_.ModoOperacion;
    v_.ModoOperacion = EstadoTrasConsultaWeb(g_.ventana, estado);
    ActivaBotonesBusqueda(v_, true);
    if (g_.fin)
        g_.fin(estado);
    if (conPagina && g_.focoTrasPagina)
        g_.focoTrasPagina();
}

} // namespace stations
