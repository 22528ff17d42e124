#pragma once

#include <QString>

// The columns of the documents, declared once under their stored names: code names a column
// through the declaration of its table, so that a misspelt column, or a column its table does
// not have, does not compile. The kind tables (Estimate::kind(), ...) are built from these, and
// so is every read of a document field by name in the rules, prints, views and screens:
//
//   d.header.value(EstimateCols::total)       // presupuesto.total
//   line.fields[SalesPartCols::cantida] = 0;  // repuestosa.cantida
//
// They stand here, in the engine, and not beside each kind table, because a subsystem names
// the columns of another's documents too (a one-step invoice written by sales, the delivery
// notes an invoice groups) and the shared designs in ui name the figures of every kind.
// The columns several kinds share come first; each kind's own declarations take them in.
//
// A column is declared with DOCUMENT_COLUMN(name): the constant is named as the column it
// holds (año alone is spelt anio). The SQL of the views names its columns itself.
#define DOCUMENT_COLUMN(name) static inline const QString name = QStringLiteral(#name)

namespace velmor {

// The columns every document header has.
struct HeaderCols {
    DOCUMENT_COLUMN(fecha);
    DOCUMENT_COLUMN(estado);
    DOCUMENT_COLUMN(iv); // the VAT percentage
    DOCUMENT_COLUMN(subtotal);
    DOCUMENT_COLUMN(base);
    DOCUMENT_COLUMN(iva); // the VAT amount
    DOCUMENT_COLUMN(total);
};

// The columns both invoices' headers have (factura, facturap).
struct InvoiceHeaderCols : HeaderCols {
    DOCUMENT_COLUMN(numfact);
    DOCUMENT_COLUMN(codusu);
    DOCUMENT_COLUMN(fpago);
    DOCUMENT_COLUMN(observ);
    DOCUMENT_COLUMN(notas);
    DOCUMENT_COLUMN(pagado);
};

// The struck flag every line has: 1 = active, 0 = struck.
struct LineCols {
    DOCUMENT_COLUMN(borrar);
};

// The columns of a part line (repuestosp, repuestosa, conceptosp): its description copied
// from the product, its price, quantity, discount and amount. cost and coste, the unit and
// line costs, are read by the amount rule of every part line; a purchase order's line has
// neither and reads them as 0.
struct PartLineCols : LineCols {
    DOCUMENT_COLUMN(fisico);
    DOCUMENT_COLUMN(tipo);
    DOCUMENT_COLUMN(corta);
    DOCUMENT_COLUMN(venta);
    DOCUMENT_COLUMN(marca);
    DOCUMENT_COLUMN(modelo);
    DOCUMENT_COLUMN(motor);
    static inline const QString anio = QStringLiteral("año");
    DOCUMENT_COLUMN(precio);
    DOCUMENT_COLUMN(cantidad);
    DOCUMENT_COLUMN(descuento); // the line discount percentage
    DOCUMENT_COLUMN(pretotal);
    DOCUMENT_COLUMN(cost);
    DOCUMENT_COLUMN(coste);
};

// The columns of a labour line (manoobrap, manoobraa).
struct LabourLineCols : LineCols {
    DOCUMENT_COLUMN(tipo);
    DOCUMENT_COLUMN(descripcio);
    DOCUMENT_COLUMN(precio); // per hour
    DOCUMENT_COLUMN(horas);
    DOCUMENT_COLUMN(minutos);
    DOCUMENT_COLUMN(total);
};

// The columns of an invoice's link to one of its delivery notes (facturaa, facturaap): the
// note's number and date and copies of its figures.
struct NoteLinkCols : LineCols {
    DOCUMENT_COLUMN(codfa); // the invoice's cod_fac
    DOCUMENT_COLUMN(albaran);
    DOCUMENT_COLUMN(fecha);
    DOCUMENT_COLUMN(subtotal);
    DOCUMENT_COLUMN(des);
    DOCUMENT_COLUMN(base);
    DOCUMENT_COLUMN(iva);
    DOCUMENT_COLUMN(total);
};

// The columns of a payment of an invoice (pago, pagop).
struct PaymentLineCols : LineCols {
    DOCUMENT_COLUMN(codfa); // the invoice's cod_fac
    DOCUMENT_COLUMN(fecha);
    DOCUMENT_COLUMN(nombre); // the payment method's name
    DOCUMENT_COLUMN(precio); // the amount
};

// ---- Estimate (work order): presupuesto, its part, labour and staff lines repuestosp,
//      manoobrap, personalp

struct EstimateCols : HeaderCols {
    DOCUMENT_COLUMN(cod_presu);
    DOCUMENT_COLUMN(hora);
    DOCUMENT_COLUMN(codveh);
    DOCUMENT_COLUMN(cod_cliente);
    DOCUMENT_COLUMN(codusu);
    DOCUMENT_COLUMN(repuesto); // the parts' gross
    DOCUMENT_COLUMN(mano);     // the labour sum
    DOCUMENT_COLUMN(descclie); // the discount amount
    DOCUMENT_COLUMN(coste);
    DOCUMENT_COLUMN(descu); // the effective discount percentage
    DOCUMENT_COLUMN(observacion);
};
struct EstimatePartCols : PartLineCols {
    DOCUMENT_COLUMN(cod_rep);
    DOCUMENT_COLUMN(codpresup);
    DOCUMENT_COLUMN(codpro);
};
struct EstimateLabourCols : LabourLineCols {
    DOCUMENT_COLUMN(cod_mano);
    DOCUMENT_COLUMN(codpresu);
};
struct EstimateStaffCols : LineCols {
    DOCUMENT_COLUMN(cod_personal);
    DOCUMENT_COLUMN(codpre);
    DOCUMENT_COLUMN(id_num_ord); // unused, always 0
    DOCUMENT_COLUMN(nombre);
    DOCUMENT_COLUMN(apellido1);
    DOCUMENT_COLUMN(apellido2);
    DOCUMENT_COLUMN(dni);
    DOCUMENT_COLUMN(movil);
};

// ---- Sales document (delivery note, counter ticket): albaran, its part and labour lines
//      repuestosa, manoobraa

struct SalesCols : HeaderCols {
    DOCUMENT_COLUMN(cod_alb);
    DOCUMENT_COLUMN(albaran); // the delivery-note number, 0 on tickets
    DOCUMENT_COLUMN(tiket);   // the ticket number, 0 on delivery notes
    DOCUMENT_COLUMN(serie);
    DOCUMENT_COLUMN(observ);
    DOCUMENT_COLUMN(descn); // the discount amount
    DOCUMENT_COLUMN(de);    // the discount percentage
    DOCUMENT_COLUMN(coste);
    DOCUMENT_COLUMN(fpago);
    DOCUMENT_COLUMN(codfact); // the number of the invoice holding the note, 0 = none
    DOCUMENT_COLUMN(fechfact);
    DOCUMENT_COLUMN(pagado);
    DOCUMENT_COLUMN(entregado);
    DOCUMENT_COLUMN(devuelto);
    DOCUMENT_COLUMN(codveh);
    DOCUMENT_COLUMN(codcli);
    DOCUMENT_COLUMN(codusu);
    DOCUMENT_COLUMN(coddevuelto); // on a refund ticket: the ticket it refunds
};
// The columns both kinds of line of a sales document have: the note's code, and the date,
// vehicle and mileage the line was added with.
struct SalesLineCols : LineCols {
    DOCUMENT_COLUMN(codalb);
    DOCUMENT_COLUMN(fecha);
    DOCUMENT_COLUMN(km);
    DOCUMENT_COLUMN(codveh);
};
struct SalesPartCols : PartLineCols, SalesLineCols {
    DOCUMENT_COLUMN(cod_rep);
    DOCUMENT_COLUMN(codpro);
    // The stock a line holds taken since the last save: nuevo, its quantity and direction.
    DOCUMENT_COLUMN(nuevo);
    DOCUMENT_COLUMN(cantida);
    DOCUMENT_COLUMN(sentido);
};
struct SalesLabourCols : LabourLineCols, SalesLineCols {
    DOCUMENT_COLUMN(cod_mano);
};

// ---- Customer invoice: factura, its note links facturaa, its collections pago

struct InvoiceCols : InvoiceHeaderCols {
    DOCUMENT_COLUMN(cod_fac);
    DOCUMENT_COLUMN(serie);
    DOCUMENT_COLUMN(codcli);
    DOCUMENT_COLUMN(codveh);      // one-step invoices only
    DOCUMENT_COLUMN(descuento_a); // the discount amount
};
struct InvoiceNoteCols : NoteLinkCols {
    DOCUMENT_COLUMN(cod_fa);
    DOCUMENT_COLUMN(codalb);
    DOCUMENT_COLUMN(codcli);
    DOCUMENT_COLUMN(codveh);
};
struct CollectionCols : PaymentLineCols {
    DOCUMENT_COLUMN(codpag);
};

// ---- Purchase order (a supplier's delivery note once received): pedido, its lines conceptosp

struct OrderCols : HeaderCols {
    DOCUMENT_COLUMN(cod_pedido);
    DOCUMENT_COLUMN(albaran); // the supplier's delivery-note number, 0 = none yet
    DOCUMENT_COLUMN(cod_pro);
    DOCUMENT_COLUMN(cod_usu);
    DOCUMENT_COLUMN(fpago);
    DOCUMENT_COLUMN(mensaje);
    DOCUMENT_COLUMN(descuento); // the discount amount
    DOCUMENT_COLUMN(llegado);   // "A" received, "N" pending
    DOCUMENT_COLUMN(codfact);   // the supplier invoice's numfact, "0" = none
    DOCUMENT_COLUMN(fechfact);
};
struct OrderLineCols : PartLineCols {
    DOCUMENT_COLUMN(cod_con);
    DOCUMENT_COLUMN(codpedido);
    DOCUMENT_COLUMN(codprod);
};

// ---- Supplier invoice: facturap, its note links facturaap, its payments pagop

struct SupplierInvoiceCols : InvoiceHeaderCols {
    DOCUMENT_COLUMN(cod_fac);
    DOCUMENT_COLUMN(codprov);
    DOCUMENT_COLUMN(descuento); // the discount amount
};
struct SupplierNoteCols : NoteLinkCols {
    DOCUMENT_COLUMN(cod_faa);
    DOCUMENT_COLUMN(codped);
    DOCUMENT_COLUMN(codprov);
};
struct SupplierPaymentCols : PaymentLineCols {
    DOCUMENT_COLUMN(cod_pag);
};

} // namespace velmor
