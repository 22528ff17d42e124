-- Refund tickets: a refund records the ticket it gives back (albaran.cod_alb; 0 on every
-- other document), so that a ticket is refunded at most once while its refund is live.
ALTER TABLE albaran ADD COLUMN coddevuelto INTEGER NOT NULL DEFAULT 0;
CREATE UNIQUE INDEX albaran_coddevuelto ON albaran (coddevuelto)
    WHERE coddevuelto <> 0 AND deleted = 0;
