#pragma once
// The wave device of tests: no sound card; a play lasts the sound's length
// on the RelojSonido, a recording takes silence at the recording rate, and
// every play is written down with the sound it played.

#include "platform/sound/DispositivoOnda.h"
#include "platform/sound/RelojSonido.h"

#include <QList>
#include <QSet>

namespace sonido {

class DispositivoOndaFalso : public DispositivoOnda {
    Q_OBJECT
public:
    explicit DispositivoOndaFalso(RelojSonido &reloj, QObject *parent = nullptr);
    ~DispositivoOndaFalso() override;

    struct Reproduccion {
        QString fichero;
        QByteArray datos;   // the samples played
        qint64 inicioMs;    // on the clock
    };
    QList<Reproduccion> reproducciones;
    // The card fails the next plays (a done code 8 at their end).
    bool tarjetaFalla = false;

protected:
    void salida(const OndaPcm &onda, qint64 desdeMs) override;
    void paraSalida() override;
    qint64 transcurridoSalida() const override;
    bool entrada(const FormatoPcm &formato) override;
    QByteArray paraEntrada() override;
    qint64 capturado() const override;
    void difiere(std::function<void()> f) override;

private:
    void olvida(int id);

    RelojSonido &reloj_;
    int fin_ = 0;
    qint64 inicioSalida_ = 0;
    bool capturando_ = false;
    qint64 inicioEntrada_ = 0;
    FormatoPcm formatoEntrada_;
    QSet<int> pendientes_;
};

} // namespace sonido
