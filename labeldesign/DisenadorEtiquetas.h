#pragma once
// The label layout designer: one virtual label on a picture of the sheet,
// the item rows of its kind, the dimensions, the font panel and the layout
// commands. Built from the description of its kind; Etiqueta, EtiqDirec and
// EtiqVQso are this window with their own description. Storage goes through
// AlmacenEtiquetas on the window's own connection to the log database.

#include "labeldesign/ArrastreItem.h"
#include "labeldesign/DescripcionDisenador.h"
#include "labeldesign/Dimensiones.h"
#include "labeldesign/ItemVista.h"
#include "labeldesign/ModeloDiseno.h"
#include "labeldesign/PanelFuentes.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

#include <array>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace db {
class Database;
}

namespace etiquetas {

class AlmacenEtiquetas;
class PanelDimensiones;

class DisenadorEtiquetas : public QDialog {
    Q_OBJECT
public:
    // Opens the log database `rutaLibro` (db::Error when it cannot) and loads the active layout.
    DisenadorEtiquetas(const DescripcionDisenador &descripcion, const QString &rutaLibro, QWidget *parent = nullptr);
    ~DisenadorEtiquetas() override;

    static constexpr double kTwipsPorPixel = kTwipsPorPixelPantalla;

    // ---- state the tests read
    const DescripcionDisenador &descripcion() const { return d_; }
    const ModeloDiseno &modelo() const { return modelo_; }
    // Something changed since the last load or save: an edit, or a dimension
    // field that holds another text (typed, maybe not yet left).
    bool EtiquetaModificada() const { return EtiquetaModificada_ || textosDimension() != guardados_; }
    bool CargandoFuentes() const { return CargandoFuentes_; }
    long long FilasHoja() const { return FilasHoja_; }
    long long ColumnasHoja() const { return ColumnasHoja_; }
    int Arrastrando() const { return arrastre_.activo() ? 1 : 0; }
    int EstadoArrastre() const { return arrastre_.estado(); }
    // The selected item: kind index in the description and row, or -1, -1.
    std::pair<int, int> seleccion() const { return {selGrupo_, selIndice_}; }
    QLabel *item(int grupo, int i) const { return items_[size_t(grupo)][size_t(i)]; }
    QLineEdit *dimension(CampoDimension c) const { return dims_[c]; }
    // Where the virtual label and the sheet stand, in twips (as sized by the dimension check).
    const MedidasTwips &medidas() const { return medidas_; }

    // Row clicks as the operator makes them (also used by activation).
    void clicFila(int grupo, int i);
    void dobleClicFila(int grupo, int i);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;

private:
    void construye();
    QGroupBox *construyeGrupo(int grupo);
    void primeraActivacion();

    // window and item model
    void CargaListasFuentes();
    void ActivaBotones(bool activar);
    void CargaPanelFuentes(int grupo, int i);
    void DimensionesPorDefecto();
    void InicializaItems();
    void pintaItem(int grupo, int i);
    void aplicaFuente(int grupo, int i);
    void coloca(int grupo, int i);
    void desmarca();
    void muestraPosicion(double izquierda, double arriba);
    void muestraPosicion(int grupo, int i);
    void mueveHoja();
    void ayuda();
    void aceptarAyuda();

    // dimensions
    bool VerificarNumerico(CampoDimension c);
    // VerificarNumerico, then what the field refuses of a number: false after the message.
    bool VerificarCampo(CampoDimension c);
    // A field left for the way out, or on the way back to a field refused:
    // its value is taken only when every check takes it, and nothing is said
    // either way; `cuenta`: the rows and columns are counted with it.
    void tomaCampoEnSilencio(CampoDimension c, bool cuenta);
    void CalculaFilasColumnas();
    bool VerificaDimensiones();
    void pideFoco(QWidget *w);
    TextosDimension textosDimension() const;
    void fijaTextos(const TextosDimension &t);

    // load and save
    void LeeEtiquetaActiva();
    bool CargaEtiqueta(const QString &nombre);
    bool GuardaEtiqueta(const QString &nombre);
    // What refuses the layout on screen as it would be stored (its sizes and
    // the rows and columns they give); nothing on screen changes.
    std::optional<RechazoGuardado> rechazoAlGuardar() const;
    void rechaza(const RechazoGuardado &r);

    // commands
    enum class Cubierta { Abrir, GuardarComo, Borrar };
    void cubre(Cubierta c, bool si);
    void abrir();
    void aceptarEtiqueta();
    void cancelarEtiqueta();
    void guardar();
    void guardarComo();
    void aceptarGuardarComo();
    void cancelarGuardarComo();
    void borrar();
    void cerrar();
    // The question about unsaved changes before the window goes: false when it is to stay.
    bool puedeCerrar();
    // The question about unsaved changes (`pregunta`, Yes and No, and Cancel
    // when `conCancelar`) and the saving it asks for: false when what was
    // asked for is not to go on (cancelled, the name still to be given, the
    // layout refused).
    bool grabaCambios(const QString &pregunta, bool conCancelar);
    void sueltaBase();
    void errorBase(const QString &que, const QString &detalle);

    // insertion and formatting
    void Selecciona(int grupo, int i);
    void insertaOElimina();
    void editarFuente();
    void eligeEnLista(PanelFuentes::Lista lista, int fila);
    void aceptarFuente();
    void textoPulsaEnter(int grupo, int i);
    void textoPierdeFoco(int grupo, int i);

    // drag and drop
    void iniciaArrastre(int grupo, int i, QPointF enItem);
    // Pointer positions are the dragged item's own (pixels, with fractions).
    void mueveArrastre(const QPointF &enItem);
    void sueltaArrastre(const QPointF &enItem);
    LugarArrastre lugarEn(const QPointF &enItem) const;
    std::pair<int, int> itemDe(QObject *o) const;
    QPointF enEtiqueta(const QPointF &enItem) const;   // twips from the virtual label's corner

    const DescripcionDisenador &d_;
    ModeloDiseno modelo_;
    std::unique_ptr<db::Database> BaseEtiquetas_;
    std::unique_ptr<AlmacenEtiquetas> almacen_;

    // Unsaved changes: set by an edit, or by a check that passes dimensions
    // other than those of the last load or save (guardados_).
    bool EtiquetaModificada_ = false;
    TextosDimension guardados_{};
    void marcaGuardada() { EtiquetaModificada_ = false; guardados_ = textosDimension(); }
    bool CargandoFuentes_ = true;
    long long FilasHoja_ = 0, ColumnasHoja_ = 0;
    int selGrupo_ = -1, selIndice_ = -1;
    MedidasTwips medidas_;
    bool cerrando_ = false;
    QPointer<QWidget> focoPedido_;   // a refused box the focus is going back to

    Arrastre arrastre_;
    QString TextoGuardado_;   // the dragged item's caption, hidden while it moves

    // sheet view
    QWidget *vista_ = nullptr;
    QWidget *Picture2_ = nullptr, *Picture1_ = nullptr;
    QScrollBar *HScroll1_ = nullptr, *VScroll1_ = nullptr;
    std::vector<std::vector<ItemVista *>> items_;
    QHash<QObject *, std::pair<int, int>> itemPorWidget_;
    // rows
    std::vector<QGroupBox *> panelesGrupo_;
    std::vector<std::vector<QLabel *>> filas_;
    std::vector<std::vector<QLineEdit *>> cajas_;   // empty for kinds without text
    QGroupBox *PanelNovale_ = nullptr;
    // dimensions
    PanelDimensiones *PanelDimensiones_ = nullptr;
    std::array<QLineEdit *, kCamposDimension> dims_{};
    // functions
    QGroupBox *PanelFunciones_ = nullptr, *PanelFunciones2_ = nullptr;
    QPushButton *Insertar_ = nullptr, *EditarFuente_ = nullptr;
    QLabel *PosX_ = nullptr, *PosY_ = nullptr, *NombreEtiqueta_ = nullptr;
    QPushButton *Abrir_ = nullptr, *Guardar_ = nullptr, *GuardarComo_ = nullptr, *Borrar_ = nullptr,
                *Ayuda_ = nullptr, *Cerrar_ = nullptr;
    // side panels
    PanelFuentes *PanelFuentes_ = nullptr;
    QGroupBox *PanelAbrir_ = nullptr;
    QListWidget *ListaEtiquetas_ = nullptr;
    QPushButton *AceptarEtiqueta_ = nullptr, *CancelarEtiqueta_ = nullptr;
    QGroupBox *PanelGuardarComo_ = nullptr;
    QLineEdit *NombreGuardarComo_ = nullptr;
    QPushButton *AceptarGuardarComo_ = nullptr, *CancelarGuardarComo_ = nullptr;
    QWidget *PanelAyuda_ = nullptr;
    QPushButton *AceptarAyuda_ = nullptr;
};

} // namespace etiquetas
