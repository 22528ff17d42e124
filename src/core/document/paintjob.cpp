/*
 * Turns a panel number, counted from 1, into its fixed wording with one table lookup.
 */
#include "core/document/paintjob.h"

namespace velmor {

QString PaintJob::text(int number) {
    // The position in this table is the number the chooser gives back, so sorting, moving or
    // inserting entries changes the wording that existing numbers stand for. The array is sized by
    // count: one text too many doesn't compile, while one too few leaves a null pointer at the end
    // that the range check below would let through. Change count and the table together.
    static const char* const texts[count] = {"PINTAR TODO EL VEHICULO",
                                             "PINTAR BUCHE DELANTERO DERECHO",
                                             "PINTAR BUCHE DELANTERO IZQUIERDO",
                                             "PINTAR BUCHE TRASERO DERECHO",
                                             "PINTAR BUCHE TRASERO IZQUIERDO",
                                             "PINTAR CALAMINA",
                                             "PINTAR CAPOT",
                                             "PINTAR COMPUERTA",
                                             "PINTAR ESTRIBO DERECHO",
                                             "PINTAR ESTRIBO IZQUIERDO",
                                             "PINTAR FILLER",
                                             "PINTAR GUARDAFALDONES DELANTERO DERECHO",
                                             "PINTAR GUARDAFALDONES DELANTERO IZQUIERDO",
                                             "PINTAR GUARDAFALDONES TRASERO DERECHO",
                                             "PINTAR GUARDAFALDONES TRASERO IZQUIERDO",
                                             "PINTAR LATERAL DERECHO",
                                             "PINTAR LATERAL IZQUIERDO",
                                             "PINTAR MALETA",
                                             "PINTAR MARCO DEL RADIADOR",
                                             "PINTAR PARACHOQUES DELANTERO",
                                             "PINTAR PARAL DERECHO",
                                             "PINTAR PARAL IZQUIERDO",
                                             "PINTAR PARACHOQUES TRASERO",
                                             "PINTAR PARRILLA",
                                             "PINTAR PISO DE LA MALETA",
                                             "PINTAR PUERTA DELANTERA DERECHA",
                                             "PINTAR PUERTA DELANTERA IZQUIERDA",
                                             "PINTAR PUERTA TRASERA DERECHA",
                                             "PINTAR PUERTA TRASERA IZQUIERDA",
                                             "PINTAR TECHO"};
    // The range is checked before the table is read, then number - 1 gives the index: 7 reads
    // texts[6], "PINTAR CAPOT", and 30 reads the last entry, while 0 and 31 give an empty string.
    // fromLatin1 takes one byte per character, which fits these plain ASCII texts.
    return number >= 1 && number <= count ? QString::fromLatin1(texts[number - 1]) : QString();
}

} // namespace velmor
