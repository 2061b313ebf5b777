#pragma once
// The label printing dialog: the queue of QSL labels or of addresses printed
// on one of ten sheet formats through their report templates, or with the
// operator's own layout, drawn page by page on a preview and then on paper.

#include "labelprint/PaginasEtiquetas.h"
#include "labelprint/ServiciosEtiquetas.h"
#include "labelstore/ListadoEtiquetas.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace db {
class Database;
}
namespace ui {
class CampoTexto;
}

namespace etiquetas {

struct DatosImetiqsl {
    QString rutaLibro;       // the log database
    QString rutaAlmacen;     // AdmRpt.Mdb
    QString carpeta;         // the data folder: background pictures
    ModoEtiquetas modo = ModoEtiquetas::Qsl;
    RemitenteEtiqueta remitente;
};

class imetiqsl : public QDialog {
    Q_OBJECT
public:
    imetiqsl(const DatosImetiqsl &datos, ServiciosEtiquetas servicios, QWidget *parent = nullptr);
    ~imetiqsl() override;

    // ---- state the tests read
    int TipoFormato() const { return TipoFormato_; }
    bool FormatoUsuario() const { return FormatoUsuario_; }
    QString OrdenQsos() const { return OrdenQsos_; }
    int paginaMostrada() const { return paginaMostrada_; }
    int totalPaginas() const { return totalPaginas_; }
    const QImage &imagenPagina() const { return imagenPagina_; }

    void ShapeColorNegro();
    void ActivaPanelEtiquetaUsuario(bool cmd);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void construye();
    void primeraActivacion();
    void eligeFormato(int n);
    void eligeUsuario();
    void eligeQsos(bool varios);
    ClaseEtiqueta claseActual() const;
    // The active layout of the kind chosen named in the panel (its name, or
    // empty for none), and, with its rows, columns and row options, loaded.
    QString nombraActiva();
    void CargaEtiquetaActiva();
    void GuardaFilasColumnasEtiqueta();
    // Leaving a start box: its check and, for the start row, the first-row
    // mark it sets (`marcaPrimeraFila`); the print run checks the boxes
    // without the mark, so that its own first-row check can refuse.
    bool saleInicio(ui::CampoTexto *caja, bool marcaPrimeraFila = true);
    bool saleSiNo(ui::CampoTexto *caja);
    void dobleClic(ui::CampoTexto *caja);
    void eliminar();
    void salir();
    void imprimir();
    void ActivaPanelesSeleccion(bool seleccion);
    void abrirEtiqueta();
    void aceptarEtiqueta();
    void cerrarLista();
    void eligeFondo(int indice);
    void disenar();
    // The run of the layout shown; nothing, after its one message, when there
    // is no layout to print or the sheet cannot take it. `alEmpezar`: the
    // start of a run, which first checks the row options against the start row.
    std::optional<TrabajoEtiquetas> trabajo(bool alEmpezar = false);
    void avisa(const QString &que);
    int PresentaPaginaEtiquetas(int pagina);
    void navega(int pagina);
    void ajustaBotonesPagina();
    void imprimirPagina();
    void imprimirTodo();
    void bloquea(bool si);

    DatosImetiqsl datos_;
    ServiciosEtiquetas servicios_;
    std::unique_ptr<db::Database> libro_;

    int TipoFormato_ = 1;
    bool FormatoUsuario_ = false;
    bool ConFondo_ = false;
    bool PrimeraActivacionEtiquetas_ = true;
    int NumeroColumnas_ = 0;
    // The kind of the layout NombreEtiqueta names: what the panel shows is
    // read from that kind's table and written back there, nowhere else.
    ClaseEtiqueta claseMostrada_ = ClaseEtiqueta::Qsl;
    QString OrdenQsos_ = QStringLiteral("DatoFecha");
    QImage Image11_;
    DisenoEtiqueta diseno_;   // the layout of the current preview or print run
    int paginaMostrada_ = 0;
    int totalPaginas_ = 0;
    QImage imagenPagina_;

    // selection face
    QGroupBox *Frame3D1_, *Frame3D2_, *SSFrame1_, *Frame3D3_, *Frame3D4_;
    std::array<QPushButton *, 11> formatos_{};   // Image1..Image10, Picture1
    QRadioButton *UnQsoEtiqueta_, *VariosQsoEtiqueta_;
    QComboBox *OrdenarQso_;
    QLabel *NumFilas_, *NumCol_, *Label16_, *Label32_;
    ui::CampoTexto *PrimeraFila_, *UltimaFila_, *FilaInicial_, *ColInicial_, *NotaQsl_;
    QLabel *NumEtiquetas_;
    QPushButton *Imprimir_, *Eliminar_, *Salir_;
    QGroupBox *PanelEtiquetaUsuario_, *PanelAbrir_;
    QLabel *NombreEtiqueta_;
    QPushButton *AbrirEtiqueta_, *DisenarEtiqueta_;
    QComboBox *FicherosBmp_;
    QListWidget *ListaEtiquetas_;
    QPushButton *AceptarEtiqueta_, *CancelarEtiqueta_;
    // preview face
    QWidget *PanelSalidaPagina_;
    QScrollArea *vista_;
    QLabel *PresPagina_;
    QPushButton *PrimeraPagina_, *MenosPagina_, *MasPagina_, *UltimaPagina_, *ImprimirPagina_, *ImprimirUsuario_,
        *CerrarPaginas_;
    QLabel *Imprimiendo_, *NumPagina_, *TotalPaginas_;
};

} // namespace etiquetas
