#include "cluster/ListaClusterConcurso.h"

#include "cluster/LineaCluster.h"

#include "qso/VentanaRegistro.h"

#include "platform/caracteres/TextoImprimible.h"
#include "platform/dde/TemaDde.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QListWidget>
#include <QVBoxLayout>

namespace cluster {

ListaClusterConcurso::ListaClusterConcurso(qso::VentanaRegistro &ventana, dde::ServidorDde *servidor,
                                           GanchosListaConcurso ganchos, QObject *parent)
    : QObject(parent), v_(ventana), g_(std::move(ganchos))
{
    setObjectName(QStringLiteral("ListaClusterConcurso"));
    QFrame *marco = v_.frameCluster();
    auto *caja = new QVBoxLayout(marco);
    caja->setContentsMargins(4, 4, 4, 4);
    fijarDx_ = new QCheckBox(QStringLiteral("Fijar Lista Spot para detener su desplazamiento"), marco);
    fijarDx_->setObjectName(QStringLiteral("FijarDx"));
    QListWidget *l = lista();
    l->setParent(marco);
    l->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setFocusPolicy(Qt::NoFocus);
    caja->addWidget(l);
    caja->addWidget(fijarDx_);
    l->show();
    connect(l, &QListWidget::itemClicked, this, &ListaClusterConcurso::clic);
    connect(fijarDx_, &QCheckBox::clicked, this, [this] {
        if (g_.colocaFoco)
            g_.colocaFoco();
    });
    if (servidor) {
        tema_ = new dde::TemaDde(*servidor, QStringLiteral("TopicConcurso"), this);
        tema_->fijaValor(QStringLiteral("KzItemConcurso"));
        connect(tema_, &dde::TemaDde::pokeRecibido, this, [this](const QString &item, const QString &texto) {
            if (item.compare(QLatin1String("KzItemConcurso"), Qt::CaseInsensitive) == 0)
                recibe(texto);
        });
    }
}

QListWidget *ListaClusterConcurso::lista() const
{
    return v_.listaCluster();
}

void ListaClusterConcurso::muestraFinal()
{
    QListWidget *l = lista();
    l->setCurrentRow(l->count() - 1);
    l->scrollToBottom();
    l->clearSelection();
    l->setCurrentRow(-1);
}

void ListaClusterConcurso::recibe(const QString &recibida)
{
    const QString linea = shell::LineaLeida(recibida);
    QListWidget *l = lista();
    if (conBlanco_ && l->count() > 0)
        l->item(l->count() - 1)->setText(linea);
    else
        l->addItem(linea);
    l->addItem(QString());
    conBlanco_ = true;
    // Bounded: the oldest lines go, and a taken spot whose line goes is released.
    while (l->count() > kLineasMaximas + 1) {
        delete l->takeItem(0);
        if (SpotSeleccionado && IndiceSpotSeleccionado == 0)
            SpotSeleccionado = false;
        else if (IndiceSpotSeleccionado > 0)
            --IndiceSpotSeleccionado;
    }
    if (SpotSeleccionado || fijarDx_->isChecked())
        return;
    SeleccionEnCurso = true;
    muestraFinal();
    SeleccionEnCurso = false;
}

void ListaClusterConcurso::clic()
{
    QListWidget *l = lista();
    const QString estado = g_.estado ? g_.estado() : QString();
    if (estado == QLatin1String("MODIFICAR") || estado == QLatin1String("BORRAR")) {
        if (g_.pitido)
            g_.pitido();
        if (g_.focoFecha)
            g_.focoFecha();
        return;
    }
    if (v_.AreaFoco == QLatin1String("QSO")) {
        if (g_.pitido)
            g_.pitido();
        return;
    }
    const int fila = l->currentRow();
    if (fila < 0 || !l->item(fila)->isSelected() || SeleccionEnCurso)
        return;
    const QString linea = l->item(fila)->text();
    if (EsLineaSpot(linea)) {
        if (SpotSeleccionado && fila == IndiceSpotSeleccionado) {
            SpotSeleccionado = false;
            SeleccionEnCurso = true;
            muestraFinal();
            IndiceSpotSeleccionado = 0;
            if (estado == QLatin1String("ALTA")) {
                if (g_.liberaEnAlta)
                    g_.liberaEnAlta();
            } else if (g_.focoFecha) {
                g_.focoFecha();
            }
            SeleccionEnCurso = false;
            return;
        }
        SpotSeleccionado = true;
        IndiceSpotSeleccionado = fila;
        if (estado != QLatin1String("ALTA") && g_.bajaALineaNueva)
            g_.bajaALineaNueva();
        if (g_.pasaSpot)
            g_.pasaSpot(linea);
        return;
    }
    // An announcement or the blank entry.
    SeleccionEnCurso = true;
    if (SpotSeleccionado)
        l->setCurrentRow(IndiceSpotSeleccionado);
    else
        muestraFinal();
    SeleccionEnCurso = false;
    if (g_.pitido)
        g_.pitido();
    if (g_.colocaFoco)
        g_.colocaFoco();
}

} // namespace cluster
