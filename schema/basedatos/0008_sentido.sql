-- The direction in which a sales part line took its quantity (cantida): 1 out of stock (a
-- sale), -1 into stock (a return); 0 while nothing is taken. What a line took is given back
-- in that direction, whatever its price says later. A line already taken went the way its
-- price said (a refund ticket's lines into stock, whatever their price).
ALTER TABLE repuestosa ADD COLUMN sentido INTEGER NOT NULL DEFAULT 0;
UPDATE repuestosa SET sentido = CASE
    WHEN precio < 0 OR EXISTS (SELECT 1 FROM albaran a WHERE a.cod_alb = repuestosa.codalb
                                   AND a.coddevuelto <> 0) THEN -1
    ELSE 1 END
    WHERE nuevo <> 0;
