#pragma once
// Clock and random source the program asks for the time and for chance, so
// tests can fix both.

#include <QDateTime>

#include <functional>

namespace ui {

class Reloj {
public:
    virtual ~Reloj() = default;
    virtual QDateTime ahoraLocal() const;
    virtual QDateTime ahoraUtc() const;
    // Random whole number in [0, limite).
    virtual int azar(int limite);
};

// The clock in use; tests replace it with instalaReloj and restore with nullptr.
Reloj &reloj();
void instalaReloj(Reloj *r);

// A clock that stays where a test puts it.
class RelojFijo : public Reloj {
public:
    explicit RelojFijo(QDateTime utc, int desplazamientoHoras = 0, int semilla = 1)
        : utc_(std::move(utc)), desplazamiento_(desplazamientoHoras), semilla_(semilla) {}
    QDateTime ahoraLocal() const override;
    QDateTime ahoraUtc() const override { return utc_; }
    int azar(int limite) override;
    void fija(QDateTime utc) { utc_ = std::move(utc); }
    void avanza(int segundos) { utc_ = utc_.addSecs(segundos); }

private:
    QDateTime utc_;
    int desplazamiento_;
    unsigned semilla_;
};

} // namespace ui
