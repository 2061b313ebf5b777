#pragma once
// A call box: it holds only what a call may hold, in upper case
// (callsigns::SoloIndicativo), however its text comes: typed, pasted, or set
// by the window (a spot taken, a card looked up, a stored QSO shown). A box
// that also takes the conditions of a query by example ("EA*", ">EA4") takes
// them as typed while `consulta` says so, printable characters only. Its
// rule is a ui::ReglaCaja, so a paste follows it before the box's length.

#include <functional>

class QLineEdit;

namespace qso {

void HazCajaIndicativo(QLineEdit *caja, std::function<bool()> consulta = {});

} // namespace qso
