#pragma once
// The contest window's voice panel: the call key "Alt+F1", the label
// MemoriaCq with the wave file or "Genérico Kz40" (red while a call runs,
// green once it has stopped), the stop button and the settings button.

#include <QFrame>

class QLabel;
class QPushButton;

namespace ui { class EtiquetaPulsable; }

namespace keying {

using ui::EtiquetaPulsable;

class PanelLlamadasFonia : public QFrame {
    Q_OBJECT
public:
    explicit PanelLlamadasFonia(QWidget *parent = nullptr);

    EtiquetaPulsable *ctrlF1() const { return ctrlF1_; }
    QLabel *memoriaCq() const { return memoriaCq_; }
    QPushButton *cqOff() const { return cqOff_; }
    QPushButton *configurarCq() const { return configurarCq_; }
    // Red while a call runs, green once it has stopped.
    void colorMemoria(bool enCurso);

private:
    EtiquetaPulsable *ctrlF1_ = nullptr;
    QLabel *memoriaCq_ = nullptr;
    QPushButton *cqOff_ = nullptr, *configurarCq_ = nullptr;
};

// The colours of MemoriaCq in both windows.
void ColorMemoriaCq(QLabel *memoria, bool enCurso);

} // namespace keying
