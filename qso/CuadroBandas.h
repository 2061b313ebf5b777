#pragma once
// The statistics panel "PanelEstadistica" of the logging windows: 14 bands
// across (headings LabelBanda1 .. LabelBanda9, LabelUser1 .. LabelUser5) by
// the rows phone, CW and data, each cell a label named Banda<n>Fonia,
// Banda<n>Cw, Banda<n>Datos (band 2's phone cell is "Banda2fonia"), the
// title TituloEstadistica and the view buttons EstPais and EstEstacion.

#include "callsigns/Marcas.h"

#include <QFrame>

#include <array>

class QLabel;
class QPushButton;

namespace qso {

class CuadroBandas : public QFrame {
    Q_OBJECT
public:
    static constexpr int kBandas = 14;

    // Takes `titulo` (the window's TituloEstadistica) into the panel; each
    // window gives it its design caption.
    CuadroBandas(QLabel *titulo, QWidget *parent = nullptr);

    // Cell of band 1 .. 14 in a mode group.
    QLabel *celda(int banda, callsigns::GrupoModo grupo) const;
    // Column heading of band 1 .. 14.
    QLabel *rotulo(int banda) const { return rotulos_.at(size_t(banda - 1)); }
    void ponRotulos(const QStringList &bandas);
    QLabel *titulo() const { return titulo_; }
    QPushButton *estPais() const { return estPais_; }
    QPushButton *estEstacion() const { return estEstacion_; }

    // One cell: "" white, "T" light red, "C" light green.
    static void pintaCelda(QLabel *celda, const QString &marca);

private:
    QLabel *titulo_;
    std::array<std::array<QLabel *, 3>, kBandas> celdas_{};
    std::array<QLabel *, kBandas> rotulos_{};
    QPushButton *estPais_ = nullptr;
    QPushButton *estEstacion_ = nullptr;
};

} // namespace qso
