#!/usr/bin/perl
# SPDX-FileCopyrightText: 2026 The Quillmont developers
# SPDX-License-Identifier: GPL-3.0-or-later
# qif_balances.pl FILE.qif: reads a QIF file with Finance::QIF (Debian's libfinance-qif-perl), an
# importer of its own, and prints each account's balance as "NAME<TAB>AMOUNT", signed as a ledger
# shows it: a register's amount goes to its account, and each split (or the category of a
# transaction without splits) takes the other side. Exit 2 when the module is missing.
use strict;
use warnings;

eval { require Finance::QIF; 1 } or exit 2;
my $q = Finance::QIF->new(file => $ARGV[0], record_separator => "\r\n");
my (%cents, $account);
sub name { my $n = shift // ''; $n =~ s/^\[(.*)\]$/$1/; return $n; }
sub cents { my $t = shift // 0; $t =~ s/,//g; return sprintf('%.0f', $t * 100); }
while (my $r = $q->next) {
    if ($r->{header} eq 'Account') { $account = $r->{name}; next; }
    next unless $r->{header} =~ /^Type:/;
    my $total = cents($r->{transaction});
    $cents{$account} += $total;
    if ($r->{splits}) {
        $cents{ name($_->{category}) } -= cents($_->{amount}) for @{ $r->{splits} };
    } else {
        $cents{ name($r->{category}) } -= $total;
    }
}
printf "%s\t%.2f\n", $_, $cents{$_} / 100 for sort keys %cents;
