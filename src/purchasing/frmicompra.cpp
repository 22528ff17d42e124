/*
 * Supplies only data to Chooser: each of the two entries gives a button name, a text, a picture,
 * the caption words and a screen name. That last string is the same name that the target list sets
 * in its own definition.
 */
#include "purchasing/frmicompra.h"

namespace velmor {

FrmICompra::FrmICompra(QWidget* parent)
    : Chooser(parent, {"frmicompra",
                       {"ALBARANES PENDIENTES /", "CONTROL DE PAGOS"},
                       {{"cmdControlap",
                         "Albaranes Pendientes",
                         "paginas/albaranes_pendientes_compra.png",
                         {"ALBARANES", "COMPRAS", "PENDIENTES"},
                         "frmcontrolap"},
                        {"cmdControlp",
                         "Control de Pagos",
                         "paginas/control_pagos.png",
                         {"CONTROL DE", "PAGOS"},
                         "frmcontrolp"}}}) {}

} // namespace velmor
