#include "platform/ui/Aplicacion.h"

#include "platform/db/Error.h"
#include "platform/ui/EntradaTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Teclado.h"

#include <QEvent>
#include <QFont>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace ui {

namespace {

Q_LOGGING_CATEGORY(lcAplicacion, "kz40.ui")

// An order of the operator: a key, a shortcut or a click. The operation it
// starts may leave buttons disabled on its way; when it fails, the window
// gets back the controls as they were before it.
bool esOrdenDelOperador(const QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:   // a button's Space
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

// Which controls of a window the operator could use (each one's own setting,
// not the one it takes from its parent).
class ControlesActivos {
public:
    void toma(QWidget *ventana)
    {
        ventana_ = ventana;
        const QList<QWidget *> hijos = ventana->findChildren<QWidget *>();
        estado_.reserve(size_t(hijos.size()) + 1);
        estado_.emplace_back(ventana, !ventana->testAttribute(Qt::WA_ForceDisabled));
        for (QWidget *w : hijos)
            estado_.emplace_back(w, !w->testAttribute(Qt::WA_ForceDisabled));
    }
    // Only the controls still there: a failed operation may have closed some.
    void restaura() const
    {
        if (!ventana_)
            return;
        const QList<QWidget *> hijos = ventana_->findChildren<QWidget *>();
        QSet<const QWidget *> vivos(hijos.cbegin(), hijos.cend());
        vivos.insert(ventana_.data());
        for (const auto &[w, activo] : estado_)
            if (vivos.contains(w) && w->testAttribute(Qt::WA_ForceDisabled) == activo)
                w->setEnabled(activo);
    }

private:
    QPointer<QWidget> ventana_;
    std::vector<std::pair<QWidget *, bool>> estado_;
};

} // namespace

Aplicacion::Aplicacion(int &argc, char **argv) : QApplication(argc, argv)
{
    InstalaEntradaTexto(*this);
    InstalaEnterSinBotonPorDefecto(*this);
}

void fijaFuentePrograma()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(8);
    f.setStyleHint(QFont::SansSerif);
    QApplication::setFont(f);
}

bool Aplicacion::notify(QObject *receptor, QEvent *evento)
{
    ControlesActivos antes;
    if (receptor->isWidgetType() && esOrdenDelOperador(evento))
        antes.toma(static_cast<QWidget *>(receptor)->window());
    // Tab stops are off in every window (the keyboard conventions).
    std::optional<SinParadasDeTabulador> sinTabulador;
    if (receptor->isWidgetType() && esTeclaTabulador(evento))
        sinTabulador.emplace(static_cast<QWidget *>(receptor)->window());
    try {
        return QApplication::notify(receptor, evento);
    } catch (const db::Error &e) {
        ++errores_;
        antes.restaura();
        qCWarning(lcAplicacion) << "error de base de datos en un evento:" << e.message();
        // A handler left in the middle leaves no wait cursor behind.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        // Errors raised while the message itself is up are only logged: one box at a time.
        if (!avisando_) {
            avisando_ = true;
            // The failure last: a damaged file's ends with the way to the repair.
            mensaje(QStringLiteral("No se ha podido completar la operación por un error de la base de datos. Los datos "
                                   "guardados no han cambiado: puede seguir trabajando o cerrar la ventana.\n\n%1")
                        .arg(e.message().left(600)),
                    QStringLiteral("ERROR"), Icono::Error);
            avisando_ = false;
        }
        return true;
    }
}

} // namespace ui
