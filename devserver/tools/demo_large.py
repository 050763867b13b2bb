#!/usr/bin/env python3
"""Writes a large demo data set: the demo data of devserver/data grown to a big dealer's size.

One customer (C10001, Granite Valley Construction) gets thousands of units, company 100 gets
hundreds of service centres ("Branch 0126" and on), and the rest of the units go to the other
customers of their company and to the rental and sales fleet. The output is fixed by the seed.
Run the demo server on the folder it writes:

    python3 devserver/tools/demo_large.py /tmp/large-demo
    build/bin/tallowmere-devserver --data /tmp/large-demo

Options (defaults in brackets): --units N [50000], --customer-units N [5087],
--service-centers N [525].
"""
import argparse
import json
import random
import shutil
from pathlib import Path

from demo_units import MACHINES, rfid, serial_for

SEED = 11
DATA = Path(__file__).resolve().parent.parent / "data"
BIG_CUSTOMER = "C10001"


def read(name):
    return json.loads((DATA / name).read_text(encoding="utf-8"))


def write(out, name, value):
    (out / name).write_text(json.dumps(value, indent=1, ensure_ascii=False) + "\n",
                            encoding="utf-8")


def grown_units(rng, units, customers, total, customer_total):
    """The demo units and new machines up to `total`, `customer_total` of them the big
    customer's."""
    grown = list(units)
    customer_has = sum(1 for unit in units if unit["customerCode"] == BIG_CUSTOMER)
    others = [c["customerId"] for c in customers
              if c["company"] == "100" and c["customerId"] != BIG_CUSTOMER]
    offices = sorted({unit["ownerOffice"] for unit in units if unit["company"] == "100"})
    models = sorted(MACHINES)
    number = 1
    while len(grown) < total:
        if customer_has < customer_total:
            fleet, customer = "Customer Owned", BIG_CUSTOMER
            customer_has += 1
        else:
            fleet = rng.choices(["Customer Owned", "Rental", "Sales"], [45, 40, 15])[0]
            customer = rng.choice(others) if fleet == "Customer Owned" else ""
        model = rng.choice(models)
        office = rng.choice(offices)
        unit_no = f"G{number:06d}"
        grown.append({
            "company": "100",
            "fleetStatus": fleet,
            "customerCode": customer,
            "ownerOffice": office,
            "currentOffice": office,
            "configurationCode": f"CFG-{unit_no}",
            "status": "Active",
            "thumbnail": "",
            "unitNo": unit_no,
            "serialNo": serial_for(rng, model),
            "barcodeNo": f"TG{number:07d}",
            "rfidNo": rfid(rng),
            "modelCode": model,
            "description": "",
            "physicalStatus": rng.choice(["Available", "Available", "In Shop", "In Transit"]),
            "parentUnit": "",
            "isTradeUnit": "0",
            "oldUnitNo": "",
            "rentReady": {"Rental": "1", "Customer Owned": "0", "Sales": "3"}[fleet],
        })
        number += 1
    return grown


def grown_organisation(organisation, total):
    """Company 100's service centres numbered on to `total`."""
    centres = organisation["serviceCenters"]
    have = sum(1 for centre in centres if centre["company"] == "100")
    for number in range(have + 1, total + 1):
        centres.append({
            "company": "100",
            "servCntr": f"SB{number:04d}",
            "servCntrDesc": f"Branch {number:04d}",
            "address": f"{number} Commerce Dr, Minneapolis",
            "callFrom": f"+1 555 {400 + number % 500} {1000 + number:04d}",
        })
    return organisation


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", type=Path)
    parser.add_argument("--units", type=int, default=50000)
    parser.add_argument("--customer-units", type=int, default=5087)
    parser.add_argument("--service-centers", type=int, default=525)
    options = parser.parse_args()
    out = options.out
    out.mkdir(parents=True, exist_ok=True)
    for entry in DATA.iterdir():
        if entry.is_dir():
            shutil.copytree(entry, out / entry.name, dirs_exist_ok=True)
        else:
            shutil.copy2(entry, out / entry.name)

    rng = random.Random(SEED)
    customers = read("customers.json")
    units = grown_units(rng, read("units.json"), customers, options.units,
                        options.customer_units)
    write(out, "units.json", units)
    write(out, "organisation.json",
          grown_organisation(read("organisation.json"), options.service_centers))
    print(f"{len(units)} units, {options.customer_units} of them {BIG_CUSTOMER}'s, "
          f"{options.service_centers} service centres of company 100")


if __name__ == "__main__":
    main()
