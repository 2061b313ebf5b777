#pragma once
// The output panels of the contest log window: the "Log" and "Hoja Resumen"
// keys, the side-panel keys "Imprimir QSL" and "Formato del LOG" with their
// panels, the list-type frame, the summary-sheet frame, the ADIF notice
// panel and the progress frame. They list the log (printed log, Cabrillo,
// ADIF or EDI files) through the exports of ExportaConcurso.

#include "contestout/Listado.h"

#include "qso/AperturaQsl.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace contestlog { class FLogConcurso; }

namespace contestout {

class ArrastreLinea;

class PanelesSalida : public QObject {
    Q_OBJECT
public:
    PanelesSalida(contestlog::FLogConcurso &ventana, qso::AbreTipoQsl abreTipoQsl);

    enum Formato { Impresos, Cabrillo, Adif, Texto, Edi, kFormatos };

    // ---- the controls
    QPushButton *listar = nullptr;         // "Log" (F8)
    QPushButton *listarHoja = nullptr;     // "Hoja Resumen"
    QPushButton *imprimirQsl = nullptr;    // side-panel key 1
    QPushButton *formatoLog = nullptr;     // side-panel key 2
    QGroupBox *panelFormatoLog = nullptr;
    std::array<QRadioButton *, kFormatos> formato{};
    QGroupBox *tipoDeListas = nullptr;
    QRadioButton *ordenQso = nullptr, *ordenNum = nullptr, *ordenLetras = nullptr;
    QCheckBox *listasPorBanda = nullptr, *listaPorOrden = nullptr;
    QPushButton *aceptarListas = nullptr;
    QGroupBox *tipoDeHoja = nullptr;
    QCheckBox *puntuacionPorBanda = nullptr, *multPorBanda = nullptr;
    QGroupBox *panelImprimirQsl = nullptr;
    QCheckBox *qslQso = nullptr, *qslTodos = nullptr;
    QPushButton *qsl = nullptr;
    QGroupBox *panelAdif = nullptr;
    QPushButton *aceptarAdif = nullptr, *cancelarAdif = nullptr;
    QGroupBox *frameProceso = nullptr;
    QProgressBar *panelListados = nullptr;
    // The page counter of a printed log, shown once its lists are built.
    QLabel *labelPaginas = nullptr;        // "PAGINAS  A  PROCESAR"
    QLineEdit *totalPaginas = nullptr;
    ArrastreLinea *arrastre = nullptr;     // the locked line fields dropped on the log-format panel

    QString TipoListado;                   // family of the last list built
    QStringList FicherosGenerados;         // files of the last export
    int qsosQsl = -1;                      // QSOs of the last QSL selection

    // ---- the commands
    void listarClic();
    void ImprimeLogConcurso();
    void listarHojaClic();
    void aceptarAdifClic();
    void cancelarAdifClic();
    void qslClic();
    // Side-panel key `numero`: the window's PanelActivo, its panel shown.
    void muestraPanel(int numero);
    // A line field dropped on the log-format panel: that panel alone shown,
    // the keys' colours and the focus left as they are.
    void soltadoEnFormato();

private:
    void construye();
    void GeneraFicherosCabrillo();
    void GeneraFicherosEdi();
    void MuestraPanelAdif();
    // Hides the phone, keyer and modem panels.
    void ocultaPanelesDeTrafico();
    // A listing begins: the country panel off, the page counter hidden at 0.
    void empiezaListado();
    void termina();
    void botonesSalida(bool activos, bool libro);
    bool ocupado();
    void informa(const QString &mensaje, const QStringList &fallos);
    struct Preparado;
    std::unique_ptr<Preparado> prepara();
    // The own operating call of the listing rows: the own call with the
    // contest's portable designator.
    QString estacionListada();
    OpcionesListado opciones() const;

    contestlog::FLogConcurso &v_;
    qso::AbreTipoQsl abreTipoQsl_;
    QString familiaImpresa_;
};

// The hook the contest log window runs once built: creates its output panels.
void ColocaPanelesSalida(contestlog::FLogConcurso &ventana, qso::AbreTipoQsl abreTipoQsl = {});
// The panels of a window, when placed.
PanelesSalida *panelesSalida(contestlog::FLogConcurso &ventana);

} // namespace contestout
