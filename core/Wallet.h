#pragma once
// The player's coins: one stored balance that every puzzle pays into and the shop takes from. It is
// read from the store on every call and written at once, so a caller puts a payment in the same
// transaction as what it pays for (a piggy with the board it broke on, a price with its item).
// Every change goes to analytics as a design event ("economy:earned:25", "economy:spent:40"), so
// the economy can be tuned from play.
class Wallet {
public:
    static int Balance();
    // Adds `amount`, saturating at the top; the new balance.
    static int Pay(int amount);
    // Takes `amount` when the balance holds it; false, and nothing taken, when it does not.
    static bool Take(int amount);
};
