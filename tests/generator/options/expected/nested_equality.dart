class Demo {
  int? id;
  String? name;
  DemoAddress? address;
  List<String>? tags;
  List<DemoOrders>? orders;
  List<List<int>?>? grid;

  Demo({this.id, this.name, this.address, this.tags, this.orders, this.grid});

  Demo.fromJson(Map<String, dynamic> json) {
    id = json['id'];
    name = json['name']?.toString();
    address = json['address'] != null
        ? DemoAddress.fromJson(json['address'])
        : null;
    if (json['tags'] != null) {
      tags = (json['tags'] as List).map<String>((e) => e.toString()).toList();
    }
    if (json['orders'] != null) {
      orders = (json['orders'] as List)
          .map((e) => DemoOrders.fromJson(e))
          .toList();
    }
    if (json['grid'] != null) {
      grid = (json['grid'] as List)
          .map((e) => (e as List).map<int>((e) => e as int).toList())
          .toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'name': name,
      'address': address?.toJson(),
      'tags': tags,
      'orders': orders?.map((e) => e.toJson()).toList(),
      'grid': grid,
    };
  }

  @override
  bool operator ==(Object other) =>
      identical(this, other) ||
      other is Demo &&
          other.id == id &&
          other.name == name &&
          other.address == address &&
          _deepEquals(other.tags, tags) &&
          _deepEquals(other.orders, orders) &&
          _deepEquals(other.grid, grid);

  @override
  int get hashCode => Object.hash(
    id,
    name,
    address,
    _deepHash(tags),
    _deepHash(orders),
    _deepHash(grid),
  );

  @override
  String toString() =>
      'Demo(id: $id, name: $name, address: $address, tags: $tags, orders: $orders, grid: $grid)';
}

class DemoAddress {
  String? street;
  String? zip;

  DemoAddress({this.street, this.zip});

  DemoAddress.fromJson(Map<String, dynamic> json) {
    street = json['street']?.toString();
    zip = json['zip']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {'street': street, 'zip': zip};
  }

  @override
  bool operator ==(Object other) =>
      identical(this, other) ||
      other is DemoAddress && other.street == street && other.zip == zip;

  @override
  int get hashCode => Object.hash(street, zip);

  @override
  String toString() => 'DemoAddress(street: $street, zip: $zip)';
}

class DemoOrders {
  String? sku;
  int? qty;
  double? price;

  DemoOrders({this.sku, this.qty, this.price});

  DemoOrders.fromJson(Map<String, dynamic> json) {
    sku = json['sku']?.toString();
    qty = json['qty'];
    price = json['price']?.toDouble();
  }

  Map<String, dynamic> toJson() {
    return {'sku': sku, 'qty': qty, 'price': price};
  }

  @override
  bool operator ==(Object other) =>
      identical(this, other) ||
      other is DemoOrders &&
          other.sku == sku &&
          other.qty == qty &&
          other.price == price;

  @override
  int get hashCode => Object.hash(sku, qty, price);

  @override
  String toString() => 'DemoOrders(sku: $sku, qty: $qty, price: $price)';
}

bool _deepEquals(Object? a, Object? b) {
  if (a is List && b is List) {
    return a.length == b.length &&
        a.indexed.every((e) => _deepEquals(e.$2, b[e.$1]));
  }
  return a == b;
}

int _deepHash(Object? value) {
  if (value is List) {
    return Object.hashAll(value.map(_deepHash));
  }
  return value.hashCode;
}
