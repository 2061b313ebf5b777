#pragma once
// The modeless preview of a report: pages through it and prints it or saves
// it as PDF. It owns its laid-out report, so the work table may change while
// the preview stays open.

#include "platform/report/MotorInforme.h"

#include <QWidget>

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace informes {

class VistaPreviaInforme : public QWidget {
    Q_OBJECT
public:
    explicit VistaPreviaInforme(MotorInforme motor, QWidget *parent = nullptr);

    // Opens a preview window that deletes itself when closed. Opened from a
    // window under a modal dialog (or from the dialog itself) it becomes a
    // window of `padre` and modal in turn, or the dialog would leave it dead
    // to clicks and keys. `geometria` places the whole window, its frame
    // included.
    static VistaPreviaInforme *muestra(MotorInforme motor, const QString &titulo,
                                       const QRect &geometria = {}, QWidget *padre = nullptr);

    int paginaActual() const { return pagina_; }
    const MotorInforme &motor() const { return motor_; }

    void irAPagina(int pagina);
    // Print and save without their dialogs; the buttons ask first, then call these.
    bool imprimeEn(QPrinter &impresora);
    bool guardaPdfEn(const QString &ruta);

public slots:
    void imprimir();
    void guardarPdf();
    void primera() { irAPagina(0); }
    void anterior() { irAPagina(pagina_ - 1); }
    void siguiente() { irAPagina(pagina_ + 1); }
    void ultima() { irAPagina(motor_.paginas() - 1); }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void pinta();

    MotorInforme motor_;
    int pagina_ = 0;
    QLabel *hoja_ = nullptr;
    QLabel *indicador_ = nullptr;
    QScrollArea *desplazamiento_ = nullptr;
    QPushButton *primera_ = nullptr;
    QPushButton *anterior_ = nullptr;
    QPushButton *siguiente_ = nullptr;
    QPushButton *ultima_ = nullptr;
};

} // namespace informes
