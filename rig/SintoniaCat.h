#pragma once
// Tuning the rig from the panel without typing: one step up or down (held
// down, repeated), the rig memories, and a DX-cluster spot. Each rewrites the
// frequency display, takes the mode from the band plan, queues the commands
// that put the rig there and starts sending them.

#include "rig/MotorCat.h"

#include "platform/ui/Mensajes.h"

#include <QString>

#include <optional>

namespace rig {

// True when the display-form frequency lies within the rig's row
// (MinFrecuenciaCat .. MaxFrecuenciaCat, hertz; a bound the row does not
// give does not limit); false for a text that is not a frequency.
bool FrecuenciaEnMargenCat(const MotorCat &m, const QString &mostrada);
// The operator's message for a frequency outside that range; `tecleada`:
// typed on the keypad, the message says how a frequency is typed.
ui::Aviso AvisoFueraDeMargenCat(const MotorCat &m, const QString &mostrada, bool tecleada);

// The operator's message for a frequency the rig has no command to set on
// the VFO display 7 names (ComandoFrecuenciaCat gave none): nothing is sent.
ui::Aviso AvisoSinOrdenFrecuenciaCat(const MotorCat &m, const PanelCat &p, const QString &mostrada);

// The frequency display one step on: `paso` 0 = 1 MHz, 1 = 1 kHz, 2 = 100 Hz
// (any other leaves it). The groups carry and borrow in base 1000 and the
// frequency never goes below zero; 1296 MHz is written "1.296". nullopt when
// the text cannot be taken apart (no dot, a group that is not three digits).
std::optional<QString> PasoFrecuencia(const QString &display, int paso, bool sube);

// The Click of a step mark Label48(`etiqueta`): 11 chooses 1 MHz, 12 1 kHz
// and 13 100 Hz, and the mark moves under its group. Any other element, or
// a click while no mark is shown (the rig has not answered since the link
// opened, and the next answer sets 100 Hz), changes nothing.
void EligePasoSintonia(PanelCat &p, int etiqueta);

// Queues the commands that put the rig on display 0 with `modo`, in the
// order of its make; the frequency goes with ComandoFrecuenciaCat's command.
// `conModo` false: no mode command.
void EncolaFrecuenciaModo(MotorCat &m, const PanelCat &p, const QString &modo, bool conModo);

// One step up or down at `paso` (PasoSintonia); a display that cannot be
// taken apart tunes nothing.
void SubeFrecuenciaCat(MotorCat &m, VentanaCat &v, int paso);
void BajaFrecuenciaCat(MotorCat &m, VentanaCat &v, int paso);

// Timer3: the held button's repeat. QTimer in the window, a fake in tests.
class Temporizador {
public:
    virtual ~Temporizador() = default;
    virtual void arranca(int ms) = 0;     // interval and enabled
    virtual void ponIntervalo(int ms) = 0;
    virtual void para() = 0;
};
// Mouse-down and mouse-up of the panel's buttons: 15 and 16 start and stop
// the repeat; other buttons are left alone.
void PulsaRepeticion(MotorCat &m, int indice, Temporizador &timer3);
void SueltaRepeticion(int indice, Temporizador &timer3);
// A tick of Timer3: one step in the direction of the held button, then 50 ms.
void RepiteSintonia(MotorCat &m, VentanaCat &v, Temporizador &timer3);

// The number n of button 21's caption "Mem n" (1 .. 12); 0 for any other.
int MemoriaActualCat(const PanelCat &p);
// Shows memory n in display 8 ("---.---.---" when empty); a later press
// steps to the next (after 12, memory 1) and renames button 21.
void RecuperaMemoriaCat(MotorCat &m, VentanaCat &v, bool primera);
// 07.050.000 -> "7050.000" (kHz, three decimals; from 1 GHz two decimals, so
// that it fits the ten characters of the field). Empty when not a frequency.
QString MemoriaDeFrecuencia(const QString &frecuencia);
// Stores the display text `frecuencia` into the memory of button 21: in the
// engine and in the Control row of the rig database. A database that cannot
// be written keeps the memory for this run and tells the operator.
void GuardaMemoriaCat(MotorCat &m, VentanaCat &v, const QString &frecuencia);

// ---- cluster spots
// The spot's frequency field (columns 16 to 24) as Hz digits: 14195.0 ->
// "14195000", 14195 -> "14195000". Empty when the field is not a decimal
// number with at most one decimal: it comes from the network and goes on to
// the rig.
QString DigitosSpot(const QString &linea);

// The transverter row of the window: when on, the spots of band `de` (whole
// MHz) tune the rig on band `a`.
struct TransverterCat {
    bool activo = false;
    QString de, a;
};
// Hz digits mapped by the transverter: only an exact match of the whole MHz.
QString MapeaTransverter(const QString &digitos, const TransverterCat &t);

// Tunes the rig to the spot with `modo`; nothing while the rig has not
// answered, for an empty line or a frequency that is not a number.
void SintonizaSpotCluster(MotorCat &m, VentanaCat &v, const QString &linea, const QString &modo,
                          const TransverterCat &transverter);

} // namespace rig
