#include "labeldesign/PanelDimensiones.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace etiquetas {

PanelDimensiones::PanelDimensiones(QObject *filtro, QWidget *parent)
    : QGroupBox(QStringLiteral("Dimensiones"), parent)
{
    setObjectName(QStringLiteral("PanelDimensiones"));
    auto *l = new QGridLayout(this);
    l->setVerticalSpacing(2);
    const auto texto = [this](const QString &t) { return new QLabel(t, this); };
    const auto caja = [&](CampoDimension c) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombreCampo(c)));
        e->setMaxLength(kLargoDimension);
        e->setFixedWidth(56);
        e->setAutoFillBackground(true);
        e->installEventFilter(filtro);
        cajas_[c] = e;
        return e;
    };
    l->addWidget(texto(QStringLiteral("Ancho")), 0, 1);
    l->addWidget(texto(QStringLiteral("Alto")), 0, 4);
    const auto medida = [&](int fila, const char *t, CampoDimension ancho, CampoDimension alto) {
        l->addWidget(texto(QString::fromUtf8(t)), fila, 0);
        l->addWidget(caja(ancho), fila, 1);
        l->addWidget(texto(QStringLiteral("mm.")), fila, 2);
        l->addWidget(texto(QStringLiteral("X")), fila, 3);
        l->addWidget(caja(alto), fila, 4);
        l->addWidget(texto(QStringLiteral("mm.")), fila, 5);
    };
    medida(1, "Hoja de", AnchoHoja, AltoHoja);
    medida(2, "Etiqueta de", AnchoEtiqueta, AltoEtiqueta);
    const auto margen = [&](int fila, int col, const char *t, CampoDimension c) {
        l->addWidget(texto(QString::fromUtf8(t)), fila, col);
        l->addWidget(caja(c), fila, col + 1);
        l->addWidget(texto(QStringLiteral("mm.")), fila, col + 2);
    };
    margen(3, 0, "Margen superior", MargenSuperior);
    margen(3, 3, "Margen inferior", MargenInferior);
    margen(4, 0, "Margen Izquierdo", MargenIzquierdo);
    margen(4, 3, "Margen derecho", MargenDerecho);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    f.setBold(true);
    filas_ = texto(QStringLiteral("11 Filas"));
    filas_->setObjectName(QStringLiteral("Filas"));
    filas_->setFont(f);
    filas_->setStyleSheet(QStringLiteral("QLabel { color: rgb(0,255,0); background: black; }"));
    estaSeguro_ = texto(QStringLiteral("¿ Está seguro ?"));
    estaSeguro_->setObjectName(QStringLiteral("EstaSeguro"));
    estaSeguro_->setFont(f);
    estaSeguro_->setStyleSheet(QStringLiteral("QLabel { color: red; background: black; }"));
    estaSeguro_->hide();
    auto *resultado = new QHBoxLayout;
    resultado->addWidget(filas_);
    resultado->addWidget(estaSeguro_);
    resultado->addStretch();
    l->addLayout(resultado, 5, 0, 1, 6);
    // The panel is as tall as the font panel that takes its place: the room
    // left goes under the counts, which keep the height of their line.
    l->setRowStretch(6, 1);
}

TextosDimension PanelDimensiones::textos() const
{
    TextosDimension t;
    for (int c = 0; c < kCamposDimension; ++c)
        t[size_t(c)] = cajas_[size_t(c)]->text();
    return t;
}

void PanelDimensiones::fijaTextos(const TextosDimension &t)
{
    for (int c = 0; c < kCamposDimension; ++c)
        if (cajas_[size_t(c)]->text() != t[size_t(c)])
            cajas_[size_t(c)]->setText(t[size_t(c)]);
}

void PanelDimensiones::muestraCuentas(const FilasColumnas &r)
{
    filas_->setText(r.texto);
    filas_->adjustSize();
    estaSeguro_->setVisible(r.estaSeguro);
}

} // namespace etiquetas
