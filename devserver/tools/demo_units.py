#!/usr/bin/env python3
"""Writes the generated part of the demo data set: customers.json, units.json, rentals.json.

The rest of devserver/data is written by hand. The output is fixed by the seed, so running this
again gives the same files; change the tables below and run it to regenerate:

    python3 devserver/tools/demo_units.py devserver/data
"""
import json
import random
import sys
from pathlib import Path

SEED = 7

# (company, unit prefix, machines, service centres of the company's equipment offices)
COMPANIES = [
    ("100", "N", 120, ["SC101", "SC102", "SC103", "SC104"]),
    ("200", "S", 45, ["SC201", "SC202"]),
    ("300", "Q", 25, ["SC301", "SC302"]),
]

CUSTOMERS = [
    # (company, name, address, city, state, zip)
    ("100", "Granite Valley Construction", "4410 Quarry Rd", "Millbrook", "MN", "55401"),
    ("100", "Harlan Ridge Farms", "18 County Rd 9", "Harlan", "MN", "56031"),
    ("100", "O'Brien Excavating", "220 Lakeshore Dr", "Duluth", "MN", "55802"),
    ("100", "Northfield Municipal Works", "801 Division St", "Northfield", "MN", "55057"),
    ("100", "Prairie Wind Energy", "3 Turbine Way", "Worthington", "MN", "56187"),
    ("100", "Cedar & Stone Landscaping", "1290 Elm Ave", "St. Cloud", "MN", "56301"),
    ("100", "Iron Range Mining Supply", "77 Mesabi Trail", "Hibbing", "MN", "55746"),
    ("100", "Lindqvist Dairy", "5560 Hwy 23", "Willmar", "MN", "56201"),
    ("100", "Twin Ports Logistics", "600 Garfield Ave", "Superior", "WI", "54880"),
    ("100", "Red River Paving", "145 Main St N", "Moorhead", "MN", "56560"),
    ("100", "Bluff Country Orchards", "9 Apple Ln", "Winona", "MN", "55987"),
    ("100", "Kettle Creek Builders", "2301 River Rd", "Mankato", "MN", "56001"),
    ("100", "Summit Event Power", "48 Fairground Rd", "Rochester", "MN", "55904"),
    ("100", "Whitetail Timber Co.", "16 Sawmill Rd", "Bemidji", "MN", "56601"),
    ("100", "Hanson Grain Elevator", "1 Depot St", "Marshall", "MN", "56258"),
    ("200", "Gulf Coast Site Services", "9800 Port Blvd", "Mobile", "AL", "36602"),
    ("200", "Magnolia Landscapes", "312 Dauphin St", "Mobile", "AL", "36602"),
    ("200", "Bayou Pipeline Contractors", "45 Levee Rd", "Houma", "LA", "70360"),
    ("200", "Pecan Grove Farms", "700 Orchard Rd", "Albany", "GA", "31701"),
    ("200", "Delta Storm Recovery", "12 Relief Way", "Gulfport", "MS", "39501"),
    ("200", "Sandhill Aggregates", "2900 Pit Rd", "Dothan", "AL", "36301"),
    ("300", "Construction Laurentienne", "455 boul. Saint-Joseph", "Gatineau", "QC", "J8Y 3Y7"),
    ("300", "Ferme Beaulieu", "1200 rang du Nord", "Saint-Hyacinthe", "QC", "J2R 1A1"),
    ("300", "Excavation Tremblay", "88 rue Principale", "Chicoutimi", "QC", "G7H 2B4"),
    ("300", "Déneigement Côté", "31 ch. des Érables", "Lévis", "QC", "G6V 4Z2"),
]

# model -> (equipment type, attachments that fit, components that fit)
MACHINES = {
    "OAK-T5100": ("Model", ["ARD-GR-ONEIL", "ARD-PF48"], []),
    "OAK-T7200": ("Model", ["ARD-GR-ONEIL"], ["STN-EN45"]),
    "OAK-T9300": ("Model", [], ["STN-EN45"]),
    "RCH-E210": ("Model", ["ARD-B24", "ARD-HH800"], []),
    "RCH-E350": ("Model", ["ARD-B24", "ARD-HH800"], []),
    "RCH-MX55": ("Model", ["ARD-B24", "ARD-AU12"], []),
    "HOL-L544": ("Model", ["ARD-B60", "ARD-PF48"], ["HOL-EN36"]),
    "HOL-L724": ("Model", ["ARD-B60"], ["HOL-EN36"]),
    "HOL-S250": ("Model", ["ARD-B60", "ARD-PF48", "ARD-AU12"], []),
    "HOL-S330": ("Model", ["ARD-B60", "ARD-AU12"], []),
    "KES-TH636": ("Model", ["ARD-PF48"], []),
    "KES-TH1055": ("Model", ["ARD-PF48"], []),
    "STN-G125": ("Model", [], ["STN-EN45"]),
    "STN-G400": ("Model", [], []),
    "STN-C185": ("Model", [], []),
}
ATTACHMENTS = {"ARD-B24", "ARD-B60", "ARD-PF48", "ARD-AU12", "ARD-HH800", "ARD-GR-ONEIL"}

SERIAL_ALPHABET = "ABCDEFGHJKLMNPRSTUVWXYZ0123456789"


def serial_for(rng, model):
    return model.split("-")[0] + "".join(rng.choice(SERIAL_ALPHABET) for _ in range(8))


def rfid(rng):
    return "E200" + "".join(rng.choice("0123456789ABCDEF") for _ in range(20))


def main(out):
    rng = random.Random(SEED)
    customers = []
    for index, (company, name, address, city, state, zipcode) in enumerate(CUSTOMERS):
        customers.append({
            "customerId": f"C{10001 + index}",
            "customerName": name,
            "company": company,
            "addressCode": f"A{10001 + index}",
            "address1": address,
            "city": city,
            "state": state,
            "zipcode": zipcode,
            "phone": f"+1 555 {rng.randint(200, 899)} {rng.randint(1000, 9999)}",
            "thumbnail": "",
        })

    units = []
    barcode_seq = 1
    for company, prefix, machine_count, centres in COMPANIES:
        offices = [f"EO-{centre[2:]}-{kind}" for centre in centres for kind in ("YARD", "SHOP")]
        company_customers = [c["customerId"] for c in customers if c["company"] == company]
        seq = 1
        for machine in range(machine_count):
            model = rng.choice(sorted(MACHINES))
            _, fits, components = MACHINES[model]
            # The first company's first customer gets a long list, so its equipment pages.
            if company == "100" and machine < 45:
                fleet, customer = "Customer Owned", company_customers[0]
            else:
                fleet = rng.choices(["Customer Owned", "Rental", "Sales"], [45, 40, 15])[0]
                customer = rng.choice(company_customers) if fleet == "Customer Owned" else ""
            owner = rng.choice(offices)
            current = owner if rng.random() < 0.85 else rng.choice(offices)
            unit_no = f"{prefix}{company[0]}{seq:04d}"
            seq += 1
            config = f"CFG-{unit_no}"
            trade = fleet == "Sales" and rng.random() < 0.3
            rent_ready = {"Rental": rng.choice(["1", "1", "2", "4", "5"]), "Customer Owned": "0",
                          "Sales": "3"}[fleet]
            base = {
                "company": company,
                "fleetStatus": fleet,
                "customerCode": customer,
                "ownerOffice": owner,
                "currentOffice": current,
                "configurationCode": config,
                "status": "Active",
                "thumbnail": "",
            }
            units.append(dict(base, **{
                "unitNo": unit_no,
                "serialNo": serial_for(rng, model),
                "barcodeNo": f"TM{barcode_seq:07d}",
                "rfidNo": rfid(rng),
                "modelCode": model,
                "description": "",
                "physicalStatus": rng.choice(["Available", "Available", "In Shop", "In Transit"]),
                "parentUnit": "",
                "isTradeUnit": "1" if trade else "0",
                "oldUnitNo": f"T{company[0]}{rng.randint(1000, 9999)}" if trade else "",
                "rentReady": rent_ready,
            }))
            barcode_seq += 1
            extras = rng.sample(fits, k=min(len(fits), rng.choice([0, 1, 1, 2])))
            extras += components if rng.random() < 0.5 else []
            for extra in extras:
                units.append(dict(base, **{
                    "unitNo": f"{prefix}{company[0]}{seq:04d}",
                    "serialNo": serial_for(rng, extra),
                    "barcodeNo": f"TM{barcode_seq:07d}",
                    "rfidNo": rfid(rng),
                    "modelCode": extra,
                    "description": "",
                    "physicalStatus": "Available",
                    "parentUnit": unit_no,
                    "isTradeUnit": "0",
                    "oldUnitNo": "",
                    "rentReady": "0",
                }))
                seq += 1
                barcode_seq += 1

    # A few units carry the serial of another unit of their company: a cycle count scan of such a
    # serial finds several matches.
    machines_100 = [u for u in units if u["company"] == "100" and not u["parentUnit"]]
    for first, second in [(3, 60), (10, 70), (20, 80)]:
        machines_100[second]["serialNo"] = machines_100[first]["serialNo"]
    # The ERP integration fails for this unit's look-up.
    machines_100[5]["integratorError"] = "GenericBDEerror"

    rentals = []
    rental_machines = [u for u in units if u["fleetStatus"] == "Rental" and not u["parentUnit"]]
    for index, machine in enumerate(rental_machines[:18]):
        members = [machine] + [u for u in units if u["parentUnit"] == machine["unitNo"]]
        customers_here = [c["customerId"] for c in customers if c["company"] == machine["company"]]
        is_open = index != 0
        day = 1 + index
        lines = []
        for position, unit in enumerate(members, start=1):
            lines.append({
                "stockNo": unit["unitNo"],
                "positionNo": str(position * 10),
                "sequenceNo": "1",
                "chargeCode": "DAY" if position == 1 else "ATT",
                "meterReading": str(rng.randint(20, 4800)) if position == 1 else "0",
                "plannedDeliveryDate": f"2024-06-{day:02d}T08:00:00",
                "lineStatus": "Delivered" if is_open else "Returned",
                "rfidTagNumber": unit["rfidNo"],
                "activityInfo": [{"activityNo": 10, "idmSessionName": f"DELIVERY-{unit['unitNo']}"}]
                if position == 1 else [],
            })
            if is_open:
                unit["physicalStatus"] = "On Rent"
        rentals.append({
            "contractNo": f"RC{machine['company']}{24001 + index}",
            "company": machine["company"],
            "customerCode": rng.choice(customers_here),
            "status": "Open" if is_open else "Closed",
            "plannedStartDate": f"2024-06-{day:02d}T08:00:00",
            "plannedEndDate": f"2024-07-{day:02d}T17:00:00",
            "lines": lines,
        })

    out = Path(out)
    for name, value in [("customers.json", customers), ("units.json", units),
                        ("rentals.json", rentals)]:
        (out / name).write_text(json.dumps(value, indent=1, ensure_ascii=False) + "\n",
                                encoding="utf-8")
    print(f"{len(customers)} customers, {len(units)} units, {len(rentals)} contracts")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data")
