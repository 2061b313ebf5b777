#pragma once
// The contest window's cluster list: every line the cluster client pokes into
// the window's topic "TopicConcurso" (item KzItemConcurso), spots and
// announcements alike, in arrival order and followed by one blank entry; a
// click on a spot takes it into the entry line, a second click releases it.
// The steps that touch the entry line are the window's, given as hooks.

#include <QObject>
#include <QString>

#include <functional>

class QCheckBox;
class QListWidget;

namespace dde { class ServidorDde; class TemaDde; }
namespace qso { class VentanaRegistro; }

namespace cluster {

struct GanchosListaConcurso {
    std::function<QString()> estado;            // the window's operation state
    std::function<void()> pitido;
    std::function<void()> focoFecha;            // the current line's FechaQso
    std::function<void()> liberaEnAlta;         // the current line's Indicativo emptied and focused
    std::function<void()> colocaFoco;           // ColocaFoco
    std::function<void()> bajaALineaNueva;      // Down until a new line stands after the last QSO
    std::function<void(const QString &linea)> pasaSpot;   // PasaSpotALineaQso
};

class ListaClusterConcurso : public QObject {
    Q_OBJECT
public:
    // Lays the list and FijarDx into the window's FrameCluster; serves the
    // topic on `servidor` (null: none).
    ListaClusterConcurso(qso::VentanaRegistro &ventana, dde::ServidorDde *servidor, GanchosListaConcurso ganchos,
                         QObject *parent = nullptr);

    QCheckBox *fijarDx() const { return fijarDx_; }
    dde::TemaDde *tema() const { return tema_; }

    // A line received (the change of KzItemConcurso), listed as it arrived
    // and as a reader sees it (shell::LineaLeida).
    void recibe(const QString &linea);
    // A click on the list, with its selection as it stands.
    void clic();

    bool SpotSeleccionado = false;
    int IndiceSpotSeleccionado = 0;
    bool SeleccionEnCurso = false;

private:
    QListWidget *lista() const;
    void muestraFinal();

    qso::VentanaRegistro &v_;
    GanchosListaConcurso g_;
    QCheckBox *fijarDx_ = nullptr;
    dde::TemaDde *tema_ = nullptr;
    bool conBlanco_ = false;   // the list ends with the blank entry
};

} // namespace cluster
